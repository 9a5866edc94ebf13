#include "common/archive-index.h"

#include "common/libarchive-reader.h"
#include "common/stream.h"
#include "common/textconsole.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

namespace Common {

namespace {

// Bytes of the start of a packed member kept by the index pass: enough for
// the leading-bytes digests of every module. A member no larger than
// kSmallMember is kept whole.
const int64_t kLeadingBytes = 64 * 1024;
const int64_t kSmallMember = 256 * 1024;
// Bytes compared to confirm that a member lies in place: few, since the
// library checksums every byte it hands out.
const int64_t kConfirmBytes = 512;

// Names ignoring case first, then exact bytes: the order of directory listings.
bool nameOrder(const String &a, const String &b) {
	const int byName = a.compareToIgnoreCase(b);
	if (byName != 0)
		return byName < 0;
	return a < b;
}

// Names of one kind of refused member, warned of once per archive.
class Refusals {
public:
	Refusals(const char *one, const char *many) : _one(one), _many(many) {}
	void add(const String &name) {
		if (_count++ == 0)
			_first = name;
	}
	void warn(const String &archive, std::vector<String> &warnings) const {
		if (_count == 1)
			warnings.push_back(String::format("skipped 1 %s in '%s': '%s'", _one, archive.c_str(), _first.c_str()));
		else if (_count > 1)
			warnings.push_back(
				String::format("skipped %u %s in '%s': '%s' and %u more", _count, _many, archive.c_str(), _first.c_str(), _count - 1));
	}

private:
	const char *_one;
	const char *_many;
	uint32_t _count = 0;
	String _first;
};

// A member's name as components, or false for one that would leave the
// archive: a ".." component or a leading "/". Empty and "." components are
// dropped; every other byte is kept as the format gave it.
bool splitMemberName(const String &name, std::vector<String> &components) {
	components.clear();
	if (name.empty() || name[0] == '/')
		return false;
	size_t start = 0;
	while (start <= name.size()) {
		const size_t slash = name.find('/', start);
		const size_t end = slash == String::npos ? name.size() : slash;
		String component = name.substr(start, end - start);
		if (component == "..")
			return false;
		if (!component.empty() && component != ".")
			components.push_back(component);
		if (slash == String::npos)
			break;
		start = slash + 1;
	}
	return !components.empty();
}

// A spanned or split ZIP: its end record names another disk, or it starts
// with the spanning mark.
bool isMultiVolumeZip(SeekableReadStream &source) {
	const int64_t size = source.size();
	if (size < 22 || !source.seek(0))
		return false;
	uint8_t head[4];
	if (source.read(head, 4) != 4)
		return false;
	if (head[0] == 'P' && head[1] == 'K' && head[2] == 7 && head[3] == 8)
		return true;
	if (head[0] != 'P' || head[1] != 'K')
		return false;
	const int64_t tailSize = std::min<int64_t>(size, 22 + 65535);
	std::vector<uint8_t> tail(static_cast<size_t>(tailSize));
	if (!source.seek(size - tailSize) || source.read(tail.data(), static_cast<uint32_t>(tailSize)) != tailSize)
		return false;
	for (int64_t at = tailSize - 22; at >= 0; --at) {
		const uint8_t *record = tail.data() + at;
		if (record[0] == 'P' && record[1] == 'K' && record[2] == 5 && record[3] == 6) {
			const unsigned disk = record[4] | record[5] << 8;
			const unsigned directoryDisk = record[6] | record[7] << 8;
			return disk != 0 && disk != 0xffff && (disk != directoryDisk || directoryDisk != 0);
		}
	}
	return false;
}

} // namespace

ArchiveIndex::ArchiveIndex() {
	Entry top;
	top.directory = true;
	_entries.push_back(std::move(top));
}

String ArchiveIndex::innerPath(uint32_t index) const {
	std::vector<const String *> names;
	for (uint32_t at = index; at != 0 && at != kNoEntry; at = _entries[at].parent)
		names.push_back(&_entries[at].name);
	String path;
	for (auto name = names.rbegin(); name != names.rend(); ++name) {
		if (!path.empty())
			path += '/';
		path += **name;
	}
	return path;
}

uint32_t ArchiveIndex::child(uint32_t directory, const String &name) const {
	if (directory >= _entries.size() || !_entries[directory].directory)
		return kNoEntry;
	const std::vector<uint32_t> &children = _entries[directory].children;
	auto at = std::lower_bound(children.begin(), children.end(), name, [this](uint32_t child, const String &wanted) {
		return nameOrder(_entries[child].name, wanted);
	});
	return at != children.end() && _entries[*at].name == name ? *at : kNoEntry;
}

uint32_t ArchiveIndex::find(const String &path) const {
	uint32_t at = 0;
	size_t start = 0;
	while (at != kNoEntry && start < path.size()) {
		size_t slash = path.find('/', start);
		if (slash == String::npos)
			slash = path.size();
		if (slash > start)
			at = child(at, path.substr(start, slash - start));
		start = slash + 1;
	}
	return at;
}

uint32_t ArchiveIndex::addEntry(Entry entry) {
	_entries.push_back(std::move(entry));
	const uint32_t index = static_cast<uint32_t>(_entries.size() - 1);
	_entries[_entries[index].parent].children.push_back(index);
	return index;
}

void ArchiveIndex::sortChildren() {
	for (Entry &entry : _entries)
		std::sort(entry.children.begin(), entry.children.end(), [this](uint32_t a, uint32_t b) {
			return nameOrder(_entries[a].name, _entries[b].name);
		});
}

// The index pass: one walk over the members' headers, keeping what later
// reads need, refusing what must not be listed.
class IndexBuilder {
public:
	IndexBuilder(ArchiveIndex &index, SeekableReadStream &source, SeekableReadStream &direct, const String &archiveName,
	             const ArchiveLimits &limits)
	    : _index(index), _source(source), _direct(direct), _archiveName(archiveName), _settings(limits) {}

	bool build(String &failure) {
		if (isMultiVolumeZip(_source)) {
			failure = "multi-volume archives are not supported";
			return false;
		}
		if (_source.err()) {
			failure = _source.readFailure();
			return false;
		}
		LibArchiveReader reader(_source);
		if (!reader.open(failure, _archiveName))
			return false;
		_paths.emplace(std::string(), 0);
		LibArchiveReader::Header header;
		String cutShort;
		uint32_t ordinal = 0;
		for (;; ++ordinal) {
			if (!reader.next(header, cutShort))
				break;
			if (_index.entryCount() > _settings.maxMembers) {
				_index._warnings.push_back(String::format("'%s' holds more than %u members: the rest are left out",
				                                          _archiveName.c_str(), _settings.maxMembers));
				break;
			}
			_nameBytes += static_cast<int64_t>(header.name.size());
			if (_nameBytes > _settings.nameBytes) {
				_index._warnings.push_back(String::format("'%s' holds more than %lld bytes of names: the rest are left out",
				                                          _archiveName.c_str(), static_cast<long long>(_settings.nameBytes)));
				break;
			}
			if (header.continuation) {
				failure = "multi-volume archives are not supported";
				return false;
			}
			if (!addMember(reader, header, ordinal, cutShort))
				break;
		}
		if (!cutShort.empty()) {
			if (_index.entryCount() == 1 && ordinal == 0) {
				failure = cutShort;
				return false;
			}
			_index._warnings.push_back(String::format("cannot read all of '%s': %s", _archiveName.c_str(), cutShort.c_str()));
		}
		_unsafe.warn(_archiveName, _index._warnings);
		_duplicates.warn(_archiveName, _index._warnings);
		_encrypted.warn(_archiveName, _index._warnings);
		_links.warn(_archiveName, _index._warnings);
		_bombs.warn(_archiveName, _index._warnings);
		_index._solid = reader.solid();
		_index.sortChildren();
		return true;
	}

private:
	// False when the archive cannot be read on (the reason in `cutShort`).
	bool addMember(LibArchiveReader &reader, const LibArchiveReader::Header &header, uint32_t ordinal, String &cutShort) {
		std::vector<String> components;
		if (!splitMemberName(header.name, components)) {
			if (!header.name.empty() && header.name != "." && header.name != "./")
				_unsafe.add(header.name);
			return true;
		}
		switch (header.kind) {
		case LibArchiveReader::Header::kDirectory:
			if (directoryAt(components, components.size(), header.name) == ArchiveIndex::kNoEntry)
				_duplicates.add(header.name);
			return true;
		case LibArchiveReader::Header::kSymlink:
			_links.add(header.name);
			return true;
		case LibArchiveReader::Header::kHardlink:
			return addHardLink(header, components);
		case LibArchiveReader::Header::kFile:
			break;
		default:
			return true;
		}
		if (header.encrypted) {
			_encrypted.add(header.name);
			return true;
		}
		std::string key;
		const uint32_t parent = freeSlotFor(header, components, key);
		if (parent == ArchiveIndex::kNoEntry)
			return true;
		ArchiveIndex::Entry entry;
		entry.name = components.back();
		entry.parent = parent;
		entry.ordinal = ordinal;
		if (!readData(reader, header, entry, cutShort))
			return cutShort.empty();
		_paths.emplace(key, _index.addEntry(std::move(entry)));
		return true;
	}

	// A hard link repeats a file met before; one to anything else is left out.
	bool addHardLink(const LibArchiveReader::Header &header, const std::vector<String> &components) {
		std::vector<String> targetComponents;
		auto target = splitMemberName(header.linkTarget, targetComponents) ? _paths.find(joined(targetComponents)) : _paths.end();
		if (target == _paths.end() || _index.entry(target->second).directory) {
			_links.add(header.name);
			return true;
		}
		std::string key;
		const uint32_t parent = freeSlotFor(header, components, key);
		if (parent == ArchiveIndex::kNoEntry)
			return true;
		ArchiveIndex::Entry entry = _index.entry(target->second);
		entry.name = components.back();
		entry.parent = parent;
		entry.children.clear();
		_paths.emplace(key, _index.addEntry(std::move(entry)));
		return true;
	}

	// The directory a file member goes into, its key in `key`; kNoEntry,
	// warned of as a duplicate, when its name is taken or a file stands in
	// the way.
	uint32_t freeSlotFor(const LibArchiveReader::Header &header, const std::vector<String> &components, std::string &key) {
		const uint32_t parent = directoryAt(components, components.size() - 1, header.name);
		key = joined(components);
		if (parent != ArchiveIndex::kNoEntry && !_paths.count(key))
			return parent;
		_duplicates.add(header.name);
		return ArchiveIndex::kNoEntry;
	}

	// The directory of the first `count` components, made where missing;
	// kNoEntry when a file stands in the way.
	uint32_t directoryAt(const std::vector<String> &components, size_t count, const String &memberName) {
		uint32_t at = 0;
		std::string key;
		for (size_t i = 0; i < count; ++i) {
			if (!key.empty())
				key += '/';
			key += components[i].std();
			auto found = _paths.find(key);
			if (found != _paths.end()) {
				if (!_index.entry(found->second).directory)
					return ArchiveIndex::kNoEntry;
				at = found->second;
				continue;
			}
			ArchiveIndex::Entry directory;
			directory.name = components[i];
			directory.parent = at;
			directory.directory = true;
			at = _index.addEntry(std::move(directory));
			_paths.emplace(key, at);
		}
		return at;
	}

	static std::string joined(const std::vector<String> &components) {
		std::string key;
		for (const String &component : components) {
			if (!key.empty())
				key += '/';
			key += component.std();
		}
		return key;
	}

	// Decides how the member's data are reached, reading its leading bytes
	// (all of a small one) as the pass goes by. False when the member is
	// left out; `cutShort` is set when the archive cannot be read on.
	bool readData(LibArchiveReader &reader, const LibArchiveReader::Header &header, ArchiveIndex::Entry &entry, String &cutShort) {
		const bool sizeKnown = header.size >= 0;
		entry.size = sizeKnown ? header.size : 0;
		if (sizeKnown && expandsTooFar(header, entry.size)) {
			_bombs.add(header.name);
			// Past it in a solid archive lies only what decompressing it would reach.
			if (reader.solid())
				cutShort = "the rest lies beyond '" + header.name + "'";
			return false;
		}
		const bool candidate = sizeKnown && header.dataOffset >= 0 && !header.sparse && header.dataOffset + header.size <= _source.size();
		int64_t keep = !sizeKnown ? _settings.bombBound : entry.size <= kSmallMember ? entry.size : kLeadingBytes;
		if (sizeKnown && keep > _settings.keptBytes - _kept)
			keep = std::max<int64_t>(0, _settings.keptBytes - _kept);
		// A member that may lie in place is confirmed from its first bytes
		// before any more of it is read.
		std::vector<uint8_t> bytes;
		if (candidate) {
			if (!readLeading(reader, std::min<int64_t>(entry.size, kConfirmBytes), bytes, cutShort))
				return false;
			if (static_cast<int64_t>(bytes.size()) == std::min<int64_t>(entry.size, kConfirmBytes) && liesInPlace(reader, header.dataOffset, bytes)) {
				entry.data = MemberData::kInPlace;
				entry.offset = header.dataOffset;
				return true;
			}
		}
		if (!readLeading(reader, keep, bytes, cutShort))
			return false;
		if (!sizeKnown) {
			// The header does not say: the data read are the member.
			entry.size = static_cast<int64_t>(bytes.size());
			if (expandsTooFar(header, entry.size) || entry.size > _settings.keptBytes - _kept) {
				_bombs.add(header.name);
				return false;
			}
		}
		if (static_cast<int64_t>(bytes.size()) > keep)
			bytes.resize(static_cast<size_t>(keep));
		if (static_cast<int64_t>(bytes.size()) < entry.size && sizeKnown && keep == entry.size) {
			cutShort = "the archive ends inside '" + header.name + "'";
			return false;
		}
		_kept += static_cast<int64_t>(bytes.size());
		entry.data = static_cast<int64_t>(bytes.size()) >= entry.size ? MemberData::kKept : MemberData::kPacked;
		if (!bytes.empty() || entry.data == MemberData::kKept)
			entry.kept = std::make_shared<const std::vector<uint8_t>>(std::move(bytes));
		return true;
	}

	// A member, or the packed members together, expanding past both the
	// absolute bound and the ratio to the archive's size.
	bool expandsTooFar(const LibArchiveReader::Header &header, int64_t size) {
		if (header.dataOffset >= 0)
			return false;
		const int64_t compressed = std::max<int64_t>(_source.size(), 1);
		const auto tooFar = [&](int64_t expanded) {
			return expanded > _settings.bombBound && expanded / compressed >= _settings.bombRatio;
		};
		if (tooFar(size) || tooFar(_expanded + size))
			return true;
		_expanded += size;
		return false;
	}

	// Reads on until `bytes` holds `want` bytes or the member ends.
	bool readLeading(LibArchiveReader &reader, int64_t want, std::vector<uint8_t> &bytes, String &cutShort) {
		while (static_cast<int64_t>(bytes.size()) < want) {
			const size_t before = bytes.size();
			const size_t step = static_cast<size_t>(std::min<int64_t>(want - static_cast<int64_t>(before), 256 * 1024));
			bytes.resize(before + step);
			const int64_t got = reader.readData(bytes.data() + before, step);
			if (got < 0) {
				cutShort = reader.errorString();
				return false;
			}
			bytes.resize(before + static_cast<size_t>(got));
			if (got == 0)
				break;
		}
		return true;
	}

	// The bytes the reader gave are the source's own at the offset: mostly
	// in the block the reader was last handed, else read directly.
	bool liesInPlace(const LibArchiveReader &reader, int64_t offset, const std::vector<uint8_t> &bytes) {
		const size_t length = bytes.size();
		if (reader.sourceHolds(offset, bytes.data(), length))
			return true;
		std::vector<uint8_t> direct(length);
		const bool same = _direct.seek(offset) && _direct.read(direct.data(), static_cast<uint32_t>(length)) == length &&
			std::equal(direct.begin(), direct.end(), bytes.begin());
		_direct.clearErr();
		return same;
	}

	ArchiveIndex &_index;
	SeekableReadStream &_source;
	SeekableReadStream &_direct;
	String _archiveName;
	const ArchiveLimits &_settings;
	std::unordered_map<std::string, uint32_t> _paths;
	int64_t _kept = 0;
	int64_t _nameBytes = 0;
	int64_t _expanded = 0;
	Refusals _unsafe{"member with an unsafe name", "members with unsafe names"};
	Refusals _duplicates{"duplicate name", "duplicate names"};
	Refusals _encrypted{"encrypted member", "encrypted members"};
	Refusals _links{"link", "links"};
	Refusals _bombs{"member that expands too far", "members that expand too far"};
};

bool ArchiveIndex::build(SeekableReadStream &source, SeekableReadStream &direct, const String &archiveName,
                         const ArchiveLimits &limits, String &failure) {
	IndexBuilder builder(*this, source, direct, archiveName, limits);
	return builder.build(failure);
}

} // namespace Common
