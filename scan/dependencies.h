#ifndef SCAN_DEPENDENCIES_H
#define SCAN_DEPENDENCIES_H

// What one directory's examination depended on, and whether it still holds.
//
// A DependencySet installed on the thread that examines a directory, for
// the whole of the examination's detection scope, is told by the file layer
// (common/dependency-recorder.h) of every directory listed, path examined
// (found or naming nothing), file opened and digest computed, each with the
// stat data the layer had anyway. It keeps them by path: relative to the
// examined directory ("x", "sub/y", "" for the directory itself; for a
// location inside an archive, to the directory holding the archive file on
// disk: "sky.zip"), absolute where outside it. What lies inside an archive
// is not kept: the archive file's stat data stand for it.
//
// checkDependencies then tells, by stat and directory listing alone, never
// opening a regular file, whether the tree still looks as it did: every
// directory lists the same names with the same kinds and has the same stat
// data, every file has the same stat data, every missing path is still
// missing. The device number is never compared (a replugged drive or a
// remounted share may get another one), and the inode number only where the
// file system keeps inode numbers (scan/file-system-kind.h). A path whose
// modification or change time is not older than the examination's start less
// the file system's timestamp granularity may have changed since, unseen in
// its times: it is racily clean, and the kept result is not trusted.
//
// The digests an examination computed are kept apart (encodeDigests), so
// that the next examination of the directory, needed because some other
// file changed, reads only what changed (reuseDigests).

#include "common/dependency-recorder.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Scan {

// What stat told of a path, as kept.
struct FileStatus {
	uint32_t mode = 0;
	uint64_t inode = 0;
	int64_t size = 0;
	int64_t mtimeNs = 0;
	int64_t ctimeNs = 0;

	bool operator==(const FileStatus &) const = default;
};

FileStatus fileStatusOf(const struct stat &st);

struct Dependency {
	enum class Kind : uint8_t { kFound, kMissing, kListed };
	Kind kind = Kind::kFound;
	// Whether the stat (or the listed directory's opening) followed a link.
	bool followLinks = true;
	std::string path;
	// Of kFound and kListed.
	FileStatus status;
	// Of kListed: the Common::EntriesDigest of its entries.
	std::array<uint8_t, Common::EntriesDigest::kSize> entries{};

	bool operator==(const Dependency &) const = default;
};

// A compact form (varints, paths sharing their prefix with the one before,
// times as differences): sorted by path, whatever the order given. Decoding
// is false for anything encodeDependencies did not make.
std::string encodeDependencies(std::vector<Dependency> dependencies);
bool decodeDependencies(std::string_view encoded, std::vector<Dependency> &dependencies);

// A directory's examination, recorded while the set lives.
class DependencySet final : public Common::DependencyRecorder {
public:
	// Installs itself on this thread for its lifetime (the recorder it finds
	// installed comes back when it goes). `directory` is the examined
	// location, a directory on disk or inside an archive.
	explicit DependencySet(const std::string &directory);
	~DependencySet();
	DependencySet(const DependencySet &) = delete;
	DependencySet &operator=(const DependencySet &) = delete;

	// Digests kept from an earlier examination of this directory begun at
	// `examinedAtNs`: a digest of a file whose stat data are the same as then,
	// and were not racily clean then, is answered without reading the file
	// (the file still counts as examined). Malformed input is ignored.
	void reuseDigests(std::string_view encodedDigests, int64_t examinedAtNs);

	// Ends the recording: examines again each file that was opened, to learn
	// whether it changed while it was read. Call once, after the modules are
	// done, inside the detection scope.
	void finish();

	// Whether the result may be kept: finished, no call failed for another
	// reason than naming nothing, nothing changed during the examination
	// (a path examined twice with different answers, a file changed while
	// read), and no path relative to the working directory was met.
	bool keepable() const;

	// When the recording began (CLOCK_REALTIME_COARSE, the clock the kernel
	// stamps file times with).
	int64_t examinedAtNs() const { return _examinedAtNs; }

	// The dependency set, as encodeDependencies makes it.
	std::string encode() const;
	// The digests computed or reused, each with its file's stat data; a file
	// that changed during the examination is left out.
	std::string encodeDigests() const;

	void directoryListed(const Common::String &path, bool followLinks, const struct stat &status,
	                     const Common::EntriesDigest &entries) override;
	void pathExamined(const Common::String &path, bool followLinks, const struct stat *status) override;
	void fileOpened(const Common::String &path, const struct stat &status) override;
	void digestComputed(const Common::String &path, uint32_t length, int64_t size, const Common::String &md5) override;
	bool knownDigest(const Common::String &path, uint32_t length, int64_t &size, Common::String &md5) override;
	void callFailed(int error) override;

private:
	using Md5 = std::array<uint8_t, 16>;
	struct Recorded {
		Dependency dependency;
		std::string path;
		bool opened = false;
		bool listed = false;
		bool changed = false;
	};
	struct Seed {
		FileStatus status;
		std::vector<std::pair<uint32_t, Md5>> digests;
		enum class State : uint8_t { kUnchecked, kUsable, kUnusable } state = State::kUnchecked;
	};

	static const size_t kNone = SIZE_MAX;
	static const size_t kLinearRecords = 32;
	static std::string indexKey(const std::string &path, bool followLinks);
	size_t findRecord(const std::string &path, bool followLinks) const;
	void indexRecords();
	Recorded &note(const Common::String &path, bool followLinks, Dependency::Kind kind, const struct stat *status);
	bool seedHolds(const Common::String &path, const Seed &seed);
	std::string_view relative(std::string_view path) const;

	std::string _base;
	int64_t _examinedAtNs;
	Common::DependencyRecorder *_previous;
	std::vector<Recorded> _recorded;
	// By path and whether links were followed, once there are many.
	std::unordered_map<std::string, size_t> _index;
	std::vector<std::pair<std::string, std::vector<std::pair<uint32_t, Md5>>>> _digests;
	std::unordered_map<std::string, size_t> _digestIndex;
	std::unordered_map<std::string, Seed> _seeds;
	int64_t _seedsExaminedAtNs = 0;
	bool _failed = false;
	bool _changed = false;
	bool _unplaced = false;
	bool _finished = false;
};

enum class Freshness { kFresh, kChanged, kRacy };

// Whether a kept set of the examination of `directory` begun at
// `examinedAtNs` still holds (see above). Stats and lists only; a malformed
// `encoded` is kChanged. The granularity is the file system's, and at least
// 2 s for a path whose modification and change times both fall on a whole
// second (a file system that keeps no finer times).
Freshness checkDependencies(const std::string &directory, std::string_view encoded, int64_t examinedAtNs);

} // namespace Scan

#endif
