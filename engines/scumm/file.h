#ifndef ENGINES_SCUMM_FILE_H
#define ENGINES_SCUMM_FILE_H

// Readers of SCUMM game data files.
//
// The games keep their data in bundle files of named members, in files
// whose every byte is XOR-masked with one value, inside the executables of
// re-releases, on NES cartridges and on C64 / Apple IIgs disks. Every reader
// is a seekable file, so code that reads game data does not care which one
// it holds:
//
//   BaseScummFile     the mask byte and openSubFile, the member selection
//   ScummFile         a plain file, optionally restricted to one member
//   ScummSteamFile    the index file of a re-release, served from its executable
//   ScummNESFile      a NES cartridge (file_nes.h)
//   ScummDiskImage    C64 and Apple IIgs disks (file_disk.h)

#include "common/file.h"
#include "common/memstream.h"
#include "engines/scumm/detection.h"

#include <cstdint>
#include <memory>

namespace Scumm {

class BaseScummFile : public Common::File {
public:
	using Common::File::open;

	// Every byte read is XORed with it; 0 reads the bytes as they are.
	void setMaskByte(uint8_t value) { maskByte = value; }
	uint8_t getMaskByte() const { return maskByte; }

	// Selects the named member of the open file; false when there is none.
	virtual bool openSubFile(const Common::String &name) = 0;

protected:
	// XORs bytes just read with the mask byte.
	void unmask(void *data, uint32_t length) const;

	uint8_t maskByte = 0;
};

// A reader whose members are generated in memory from an image it opens (a
// cartridge, a disk). Positions, sizes, seeks and reads are those of the
// generated member, with the mask applied; before a member is generated
// nothing is read and pos() and size() are -1. The image itself is read
// through Common::File's own operations.
class ScummImageFile : public BaseScummFile {
public:
	bool eos() const override;
	int64_t pos() const override;
	int64_t size() const override;
	bool seek(int64_t offset, int whence = 0) override;
	uint32_t read(void *dataPtr, uint32_t dataSize) override;

protected:
	// Serves the first `length` bytes of `data` from now on, replacing any member.
	void setMember(std::unique_ptr<uint8_t[]> data, uint32_t length);
	void dropMember();

private:
	// The buffer outlives the stream over it.
	std::unique_ptr<uint8_t[]> _memberData;
	std::unique_ptr<Common::MemoryReadStream> _member;
};

// A plain data file. With a member selected (openSubFile of a bundle, or
// setSubfileRange), positions, sizes, seeks and reads are those of the
// member's byte range; an empty member reads as an empty file. Seeking
// outside the member or selecting a range beyond the file is a caller
// error (a fatal assertion).
//
// Bundle format, integers big-endian: at 0 the directory's offset and
// length (uint32 each); the directory holds 40-byte entries: member offset,
// member length (uint32 each) and a 32-byte zero-padded name (a name of 32
// characters has no terminator).
class ScummFile : public BaseScummFile {
public:
	using BaseScummFile::open;

	bool open(const Common::Path &filename) override;
	// Forgets the member too, so a closed file reports what any closed file does.
	void close() override;
	// Clears the mask byte. A malformed or foreign directory, or one with
	// an unnamed entry before the member, is reported as no such member.
	bool openSubFile(const Common::String &name) override;

	// Restricts the file to bytes start to start + len and seeks to start.
	void setSubfileRange(int32_t start, int32_t len);
	// Back to the whole file, at its first byte.
	void resetSubfile();

	void clearErr() override;
	bool eos() const override;
	int64_t pos() const override;
	int64_t size() const override;
	bool seek(int64_t offset, int whence = 0) override;
	uint32_t read(void *dataPtr, uint32_t dataSize) override;

protected:
	// Selects the range without checks; the caller has bounded it.
	void selectMember(int32_t start, int32_t len);

	// Without a member both are 0 and the whole file is served.
	bool hasMember = false;
	int32_t subFileStart = 0;
	int32_t subFileLen = 0;
	// A read reached the member's end.
	bool memberEnded = false;
};

// The index file of a re-release, which the game opens by its old name
// (entry.indexName) but which lies at a byte range of its executable.
class ScummSteamFile : public ScummFile {
public:
	using ScummFile::open;

	explicit ScummSteamFile(const SteamIndexEntry &entry) : _entry(entry) {}

	bool open(const Common::Path &filename) override;
	// Opens the named file as one member: bytes start to start + len. A
	// file that does not hold the whole range (a truncated download) is
	// left closed and the open fails.
	bool openWithSubRange(const Common::Path &filename, int32_t start, int32_t len);

private:
	const SteamIndexEntry &_entry;
};

} // namespace Scumm

#endif
