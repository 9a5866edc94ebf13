#ifndef TEST_ENGINES_CGE_VOLUME_BUILDER_H
#define TEST_ENGINES_CGE_VOLUME_BUILDER_H

// Builds scrambled CGE and CGE2 volumes for tests: catalogue pages laid
// out by hand (leaf or inner, any count, any page number) and a data file
// of named entries.

#include "common/temp_tree.h"
#include "common/textconsole.h"
#include "engines/cge/fileio.h"
#include "engines/cge/volume_fallback.h"
#include "engines/advancedDetector.h"

#include <memory>

#include <cstring>
#include <string>
#include <vector>

namespace CgeTest {

struct Leaf {
	std::string name;
	uint32_t offset;
	uint32_t size;
};

struct Key {
	std::string name;
	uint16_t childPage;
};

class CatalogBuilder {
public:
	explicit CatalogBuilder(const CGE::CatalogFormat &format) : _format(format) {}

	// A leaf page; `count` defaults to the number of entries given.
	CatalogBuilder &leaf(uint16_t page, const std::vector<Leaf> &entries, int count = -1) {
		beginPage(page);
		put16(0, count < 0 ? uint16_t(entries.size()) : uint16_t(count));
		put16(2, CGE::kCatalogNoPage);
		const size_t width = CGE::kCatalogNameSize + 4 + _format.dataSizeBytes;
		for (size_t i = 0; i < entries.size(); ++i) {
			const size_t at = 4 + i * width;
			putName(at, entries[i].name);
			put32(at + CGE::kCatalogNameSize, entries[i].offset);
			if (_format.dataSizeBytes == 2)
				put16(at + CGE::kCatalogNameSize + 4, uint16_t(entries[i].size));
			else
				put32(at + CGE::kCatalogNameSize + 4, entries[i].size);
		}
		return *this;
	}

	CatalogBuilder &inner(uint16_t page, uint16_t lowerPage, const std::vector<Key> &keys, int count = -1) {
		beginPage(page);
		put16(0, count < 0 ? uint16_t(keys.size()) : uint16_t(count));
		put16(2, lowerPage);
		for (size_t i = 0; i < keys.size(); ++i) {
			const size_t at = 4 + i * (CGE::kCatalogNameSize + 2);
			putName(at, keys[i].name);
			put16(at + CGE::kCatalogNameSize, keys[i].childPage);
		}
		return *this;
	}

	std::string scrambled() const { return scramble(_pages); }

	static std::string scramble(std::string bytes) {
		for (char &c : bytes)
			c = char(uint8_t(c) ^ 0xA5);
		return bytes;
	}

private:
	// Later writes go to that page; the catalogue grows to hold it.
	void beginPage(uint16_t page) {
		const size_t end = size_t(page + 1) * _format.pageSize;
		if (_pages.size() < end)
			_pages.resize(end, '\0');
		_current = size_t(page) * _format.pageSize;
	}
	void put16(size_t at, uint16_t v) {
		_pages[_current + at] = char(v & 0xFF);
		_pages[_current + at + 1] = char(v >> 8);
	}
	void put32(size_t at, uint32_t v) {
		put16(at, uint16_t(v & 0xFFFF));
		put16(at + 2, uint16_t(v >> 16));
	}
	void putName(size_t at, const std::string &name) {
		std::memcpy(&_pages[_current + at], name.data(), std::min<size_t>(name.size(), CGE::kCatalogNameSize));
	}

	const CGE::CatalogFormat &_format;
	std::string _pages;
	size_t _current = 0;
};

// A volume of one root leaf over named data, written as "vol.cat" and
// "vol.dat" into a scratch directory. Names must be given in sorted order.
inline void writeVolume(const TempTree &tree, const CGE::CatalogFormat &format,
                        const std::vector<std::pair<std::string, std::string>> &entries) {
	std::vector<Leaf> leaves;
	std::string data;
	for (const auto &[name, contents] : entries) {
		leaves.push_back({name, uint32_t(data.size()), uint32_t(contents.size())});
		data += contents;
	}
	tree.file("vol.cat", CatalogBuilder(format).leaf(0, leaves).scrambled());
	tree.file("vol.dat", CatalogBuilder::scramble(data));
}

// The scratch directory as the search-manager entry the readers open through.
class VolumeDirectory {
public:
	explicit VolumeDirectory(const TempTree &tree)
		: _entry("CgeVolumeTest", Common::FSNode(Common::String(tree.root().c_str()))) {}

private:
	CGE::ScopedSearchDirectory _entry;
};

// What a module detects in the scratch directory, asked as the host asks
// it: inside the host boundary. A fatal error leaves the message set.
struct Detection {
	DetectedGames games;
	Common::String error;
};

inline Detection detectIn(PluginObject *(*factory)(), const Common::FSList &listing) {
	std::unique_ptr<PluginObject> module(factory());
	Detection result;
	const auto *detector = dynamic_cast<const MetaEngineDetection *>(module.get());
	if (!Common::callGuarded([&] { result.games = detector->detectGames(listing); }, result.error) && result.error.empty())
		result.error = "(error without text)";
	return result;
}

// The fallback's own answer for the scratch directory, without the
// matcher's offer of copies that matched by name only.
inline const ADGameDescription *fallbackRowIn(PluginObject *(*factory)(), const TempTree &tree) {
	std::unique_ptr<PluginObject> module(factory());
	const auto *detector = dynamic_cast<const AdvancedMetaEngineDetection *>(module.get());
	const Common::FSList listing = tree.listing();
	FileNodeMap allFiles;
	detector->composeFileHashMap(allFiles, listing, 1);
	return detector->fallbackDetect(allFiles, listing).matchedRow;
}

} // namespace CgeTest

#endif
