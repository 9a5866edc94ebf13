/*
 * Exercises the CGE volume reader over synthetic volumes: name lookup in catalogues of one or two
 * levels, page reuse, entry streams, fatal errors and debug traces. A test registers VOL.CAT and
 * VOL.DAT with the search manager through a scoped object and creates the ResourceManager after
 * it, so the reader is also destroyed first. find() goes from the root page to a leaf and leaves
 * the slot of each level readable through entryIndex(). exist() and EncryptedStream both start
 * from that lookup, but treat a near miss differently from a plain find().
 */
#include "common/archive.h"
#include "common/textconsole.h"
#include "engines/cge/fileio.h"
#include "engines/cge/volume_builder.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

using CgeTest::CatalogBuilder;
using CgeTest::VolumeDirectory;

const CGE::CatalogFormat &kFormat = CGE::kCgeCatalogFormat;

// A null entry becomes readable text, as a string must not be built from a null pointer.
std::string nameOf(const CGE::CatalogLeafEntry *entry) {
	return entry ? std::string(entry->_name) : std::string("(none)");
}

std::string streamText(CGE::EncryptedStream &stream) {
	std::string text(size_t(stream.size()), '\0');
	stream.read(reinterpret_cast<uint8_t *>(text.data()), uint32_t(text.size()));
	return text;
}

struct LookupCase {
	const char *name;
	// find() answers with the entry where the search ended, which may bear another name; only
	// exist() demands that the name matches.
	const char *found;
	bool exists;
	// In a two-level catalogue, -1 here means that the name sorts before the first key and the
	// lower page was taken.
	int rootIndex;
	// It stays -1 when the root page is itself a leaf, since no second level is visited.
	int leafIndex;
};

TEST(CgeVolumeLookup, RootLeafAnswersEveryName) {
	TempTree tree;
	// The search stops at the first entry not below the name: "B.X" lies between "A.BMP" and
	// "CGE.SAY" and so ends on slot 1.
	tree.file("vol.cat", CatalogBuilder(kFormat).leaf(0, {{"A.BMP", 0, 1}, {"CGE.SAY", 1, 1}, {"MAP.TXT", 2, 1}, {"ZEBRA.SPR", 3, 1}}).scrambled());
	tree.file("vol.dat", "abcd");
	VolumeDirectory directory(tree);
	CGE::ResourceManager resources;

	const LookupCase cases[] = {
		{"A.BMP", "A.BMP", true, 0, -1},
		{"CGE.SAY", "CGE.SAY", true, 1, -1},
		{"cge.say", "CGE.SAY", true, 1, -1},
		{"B.X", "CGE.SAY", false, 1, -1},
		{"ZEBRA.SPR", "ZEBRA.SPR", true, 3, -1},
		{"ZZZ", "ZEBRA.SPR", false, 3, -1}, // past every key: the last entry
	};
	for (const LookupCase &c : cases) {
		SCOPED_TRACE(c.name);
		// find() has to come first, because entryIndex() reports what the last lookup left.
		// exist() runs its own lookup and therefore comes last.
		EXPECT_EQ(nameOf(resources.find(c.name)), c.found);
		EXPECT_EQ(resources.entryIndex(0), c.rootIndex);
		EXPECT_EQ(resources.entryIndex(1), c.leafIndex);
		EXPECT_EQ(resources.exist(c.name), c.exists);
	}
}

TEST(CgeVolumeLookup, TwoLevelsFollowTheKeys) {
	TempTree tree;
	// Names below "G" go to page 1, those from "G" up to "P" to page 2, and the rest to page 3.
	// "c.x" thus gives root slot -1 and leaf slot 1. "P" equals the second key, so it goes to page
	// 3, where it ends on "P.X" without matching it.
	tree.file("vol.cat", CatalogBuilder(kFormat)
	                         .inner(0, 1, {{"G", 2}, {"P", 3}})
	                         .leaf(1, {{"A.X", 0, 1}, {"C.X", 0, 1}})
	                         .leaf(2, {{"G.X", 0, 1}, {"K.X", 0, 1}})
	                         .leaf(3, {{"P.X", 0, 1}, {"T.X", 0, 1}})
	                         .scrambled());
	tree.file("vol.dat", "a");
	VolumeDirectory directory(tree);
	CGE::ResourceManager resources;

	const LookupCase cases[] = {
		{"A.X", "A.X", true, -1, 0},
		{"c.x", "C.X", true, -1, 1},
		{"G.X", "G.X", true, 0, 0},
		{"k.x", "K.X", true, 0, 1},
		{"P", "P.X", false, 1, 0},
		{"T.X", "T.X", true, 1, 1},
		{"ZZZ", "T.X", false, 1, 1},
	};
	for (const LookupCase &c : cases) {
		SCOPED_TRACE(c.name);
		EXPECT_EQ(nameOf(resources.find(c.name)), c.found);
		EXPECT_EQ(resources.entryIndex(0), c.rootIndex);
		EXPECT_EQ(resources.entryIndex(1), c.leafIndex);
		EXPECT_EQ(resources.exist(c.name), c.exists);
	}
}

// A leaf of count 0 or 1 answers with its first slot, whatever the name.
TEST(CgeVolumeLookup, LeavesOfCountZeroAndOneGiveTheirFirstEntry) {
	for (int count : {0, 1}) {
		SCOPED_TRACE(count);
		TempTree tree;
		// Both entries are written whatever the count says, so "R.X" is present in the page but
		// "ZZZ" must still not reach it.
		tree.file("vol.cat", CatalogBuilder(kFormat).leaf(0, {{"Q.X", 0, 1}, {"R.X", 0, 1}}, count).scrambled());
		tree.file("vol.dat", "a");
		VolumeDirectory directory(tree);
		CGE::ResourceManager resources;
		EXPECT_EQ(nameOf(resources.find("A.X")), "Q.X");
		EXPECT_EQ(nameOf(resources.find("ZZZ")), "Q.X");
		EXPECT_TRUE(resources.exist("q.x"));
	}
}

TEST(CgeVolumeLookup, MalformedCataloguesFindNothing) {
	struct Case {
		const char *what;
		std::string catalogue;
	};
	// The keys steer the search for "A.X" into the fault: it sorts after the key "A" and follows
	// that child page, but before "Z" and so takes the lower page. A root pointing at itself
	// supplies an inner page where the second level needs a leaf. Counts such as 54 change only
	// the page header, not the entries written.
	const Case cases[] = {
		{"inner page on the second level", CatalogBuilder(kFormat).inner(0, 1, {}).inner(1, 0, {}).scrambled()},
		{"child page past the catalogue", CatalogBuilder(kFormat).inner(0, 0, {{"A", 7}}).leaf(1, {}).scrambled()},
		{"lower page past the catalogue", CatalogBuilder(kFormat).inner(0, 9, {{"Z", 0}}).scrambled()},
		{"page number of no page", CatalogBuilder(kFormat).inner(0, 1, {{"A", 0xFFFF}}).leaf(1, {}).scrambled()},
		{"root page pointing at itself", CatalogBuilder(kFormat).inner(0, 0, {}).scrambled()},
		{"leaf count past its capacity", CatalogBuilder(kFormat).leaf(0, {{"A.X", 0, 1}}, 54).scrambled()},
		{"inner count past its capacity", CatalogBuilder(kFormat).inner(0, 1, {}, 69).leaf(1, {{"A.X", 0, 1}}).scrambled()},
		{"empty catalogue", std::string()},
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.what);
		TempTree tree;
		tree.file("vol.cat", c.catalogue);
		tree.file("vol.dat", "a");
		VolumeDirectory directory(tree);
		CGE::ResourceManager resources;
		EXPECT_EQ(resources.find("A.X"), nullptr);
		EXPECT_FALSE(resources.exist("A.X"));
	}
}

// Serves "VOL.CAT" and "VOL.DAT" from memory and counts the catalogue's reads.
class CountingVolume : public Common::Archive {
public:
	// The counter is held by reference and must outlive the archive and its streams.
	CountingVolume(std::string catalogue, std::string volume, int &catalogueReads)
		: _catalogue(std::move(catalogue)), _volume(std::move(volume)), _catalogueReads(catalogueReads) {}

	bool hasFile(const Common::Path &path) const override { return member(path) != nullptr; }
	int listMembers(Common::Array<Common::Path> &list) const override { return 0; }
	Common::SeekableReadStream *createReadStreamForMember(const Common::Path &path) const override {
		const std::string *bytes = member(path);
		if (!bytes)
			return nullptr;
		auto *stream = new Counting(reinterpret_cast<const uint8_t *>(bytes->data()), uint32_t(bytes->size()));
		// Comparing addresses tells the two files apart; streams of the data file keep a null
		// counter and are not counted.
		if (bytes == &_catalogue)
			stream->reads = &_catalogueReads;
		return stream;
	}

private:
	struct Counting : Common::MemoryReadStream {
		using Common::MemoryReadStream::MemoryReadStream;
		// Calls are counted, not bytes, so the tests' numbers hold only while the reader fetches a
		// page with a single call.
		uint32_t read(void *data, uint32_t size) override {
			if (reads)
				++*reads;
			return Common::MemoryReadStream::read(data, size);
		}
		int *reads = nullptr;
	};

	const std::string *member(const Common::Path &path) const {
		if (path.toString().equalsIgnoreCase("VOL.CAT"))
			return &_catalogue;
		return path.toString().equalsIgnoreCase("VOL.DAT") ? &_volume : nullptr;
	}

	std::string _catalogue;
	std::string _volume;
	int &_catalogueReads;
};

class CountedVolume {
public:
	CountedVolume(std::string catalogue, int &reads) {
		// All instances use the same entry name, so only one should be alive at a time.
		SearchMan.add(kName, new CountingVolume(std::move(catalogue), "a", reads));
	}
	~CountedVolume() { SearchMan.remove(kName); }

private:
	static constexpr const char *kName = "CgeCountedVolume";
};

// A lookup reads at most one page per level; a level keeps its page until
// it needs another one.
TEST(CgeVolumeLookup, PagesAreReadOncePerLevelAndKept) {
	int reads = 0;
	CountedVolume volume(CatalogBuilder(kFormat)
	                         .inner(0, 1, {{"M", 2}})
	                         .leaf(1, {{"A.X", 0, 1}, {"C.X", 0, 1}})
	                         .leaf(2, {{"N.X", 0, 1}})
	                         .scrambled(),
	                     reads);
	CGE::ResourceManager resources;
	// The first lookup reads the root and page 1; the next two stay on those pages. "N.X" sorts
	// after "M" and replaces the leaf with page 2, so the last "A.X" must read page 1 again. The
	// root is never read twice.
	const struct {
		const char *name;
		int pagesRead;
	} lookups[] = {{"A.X", 2}, {"A.X", 0}, {"C.X", 0}, {"N.X", 1}, {"A.X", 1}};
	for (const auto &lookup : lookups) {
		SCOPED_TRACE(lookup.name);
		reads = 0;
		EXPECT_TRUE(resources.exist(lookup.name));
		EXPECT_EQ(reads, lookup.pagesRead);
	}
}

TEST(CgeVolumeLookup, RootLeafIsSearchedWithOnePageRead) {
	int reads = 0;
	CountedVolume volume(CatalogBuilder(kFormat).leaf(0, {{"A.X", 0, 1}, {"CGE.SAY", 0, 1}}).scrambled(), reads);
	CGE::ResourceManager resources;
	EXPECT_TRUE(resources.exist("CGE.SAY"));
	EXPECT_FALSE(resources.exist("B.X"));
	// The count covers both lookups: the failed one ends on "CGE.SAY" in the page already held.
	EXPECT_EQ(reads, 1);
}

TEST(CgeVolumeStream, SpriteDescriptionsEndInLineFeeds) {
	struct Case {
		const char *name;
		std::string text;
		const char *firstLine;
	};
	// Two line feeds are added to a sprite description: "ab" becomes "ab" and two of them, and a
	// closing 0x1A turns into a third. The extension is matched without regard to case.
	const Case cases[] = {
		{"A.SPR", "ab\n\n\n", "ab"}, // the end-of-file mark becomes a line feed
		{"b.spr", "ab\n\n", "ab"},
		{"C.TXT", "ab\x1a", "ab\x1a"},
		{".SPR", "ab\x1a", "ab\x1a"}, // too short a name for a sprite description
	};
	TempTree tree;
	CgeTest::writeVolume(tree, kFormat, {{".SPR", "ab\x1a"}, {"A.SPR", "ab\x1a"}, {"B.SPR", "ab"}, {"C.TXT", "ab\x1a"}});
	VolumeDirectory directory(tree);
	CGE::ResourceManager resources;
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		CGE::EncryptedStream stream(resources, c.name);
		EXPECT_FALSE(stream.err());
		EXPECT_EQ(streamText(stream), c.text);
		// Reading the text consumed the stream, so it has to be rewound before the first line can
		// be read.
		EXPECT_TRUE(stream.seek(0));
		EXPECT_EQ(stream.readLine(), c.firstLine);
	}
}

TEST(CgeVolumeStream, MissingNameFailsButHoldsWhereTheLookupEnded) {
	TempTree tree;
	CgeTest::writeVolume(tree, kFormat, {{"A.X", "first"}, {"C.X", "second"}});
	VolumeDirectory directory(tree);
	CGE::ResourceManager resources;
	CGE::EncryptedStream stream(resources, "B.X");
	EXPECT_TRUE(stream.err());
	// The lookup for "B.X" ends on "C.X", and the stream carries that entry's bytes. A caller must
	// therefore check err() before trusting the content.
	EXPECT_EQ(streamText(stream), "second");
}

TEST(CgeVolumeStream, NoEntryAtAllGivesAnEmptyFailedStream) {
	TempTree tree;
	// The catalogue exists but has no pages, so opening succeeds and the lookup has no entry to
	// fall back on.
	tree.file("vol.cat");
	tree.file("vol.dat", "a");
	VolumeDirectory directory(tree);
	CGE::ResourceManager resources;
	CGE::EncryptedStream stream(resources, "A.X");
	EXPECT_TRUE(stream.err());
	EXPECT_EQ(stream.size(), 0);
}

// A broken volume ends in the host's error and leaves nothing behind.
TEST(CgeVolumeErrors, BrokenVolumesEndInTheHostError) {
	struct Case {
		const char *what;
		bool catalogue;
		bool volume;
		CgeTest::Leaf entry;
		const char *message;
	};
	const Case cases[] = {
		{"no volume files", false, false, {}, "Unable to open data files"},
		{"no data file", true, false, {}, "Unable to open data files"},
		{"no catalogue", false, true, {}, "Unable to open data files"},
		{"entry past the data", true, true, {"A.X", 2, 100}, "Read VOL.DAT - 100 bytes"},
		{"entry beginning past the data", true, true, {"A.X", 50, 1}, "Read VOL.DAT - 1 bytes"},
		{"entry of no bytes", true, true, {"A.X", 1, 0}, "Read VOL.DAT - 0 bytes"},
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.what);
		TempTree tree;
		// The data holds four bytes, so offset 2 with size 100 and offset 50 with size 1 both run
		// past it. Size 0 fails even at a valid offset. The message names the size asked for.
		if (c.catalogue)
			tree.file("vol.cat", CatalogBuilder(kFormat).leaf(0, {c.entry}).scrambled());
		if (c.volume)
			tree.file("vol.dat", "abcd");
		VolumeDirectory directory(tree);
		Common::String message;
		EXPECT_FALSE(Common::callGuarded([] {
			CGE::ResourceManager resources;
			CGE::EncryptedStream stream(resources, "A.X");
		}, message));
		EXPECT_EQ(std::string(message.c_str()), c.message);
	}
}

TEST(CgeVolumeTrace, ReaderTracesOnTheFileChannel) {
	TempTree tree;
	CgeTest::writeVolume(tree, kFormat, {{"A.X", "a"}});
	VolumeDirectory directory(tree);
	Common::setDebugLevel(3);
	Common::enableDebugChannels(CGE::kCGEDebugFile);
	testing::internal::CaptureStderr();
	{
		CGE::ResourceManager resources;
		resources.exist("A.X");
		CGE::EncryptedStream stream(resources, "A.X");
	}
	const std::string traces = testing::internal::GetCapturedStderr();
	Common::disableAllDebugChannels();
	Common::setDebugLevel(-1);
	// getPage appears for the second lookup too, although the page is already held: the trace
	// marks the call, not a read from the file.
	EXPECT_EQ(traces,
	          "ResourceManager::ResourceManager()\n"
	          "ResourceManager::exist(A.X)\n"
	          "ResourceManager::find(A.X)\n"
	          "ResourceManager::getPage(0, 0)\n"
	          "EncryptedStream::EncryptedStream(A.X)\n"
	          "ResourceManager::find(A.X)\n"
	          "ResourceManager::getPage(0, 0)\n"
	          "ResourceManager::~ResourceManager()\n");
}

} // namespace
