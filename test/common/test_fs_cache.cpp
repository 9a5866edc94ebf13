/*
 * Shows that the file layer works through the FSCache interface: a hand-filled FakeCache is
 * installed, listing, digest and warning calls are made, and its records are examined.
 * InstalledCache limits how long it is in place, and some of the calls are repeated afterwards to
 * show what happens without it.
 */
#include "common/file-digests.h"
#include "common/fs-cache.h"
#include "common/fs.h"

#include "common/temp_tree.h"
#include "common/warning_log.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// A cache the test fills: listings by path, and a record of what the file
// layer asked of it.
class FakeCache : public Common::FSCache {
public:
	// A null result means that nothing is known about the path, and readable is then left alone.
	// The pointer leads into the map, so it holds only while that entry stays.
	const Common::FSList *findListing(const Common::String &path, bool &readable) const override {
		const auto it = listings.find(path.std());
		if (it == listings.end())
			return nullptr;
		readable = true;
		return &it->second;
	}
	void storeListing(const Common::String &path, bool readable, Common::FSList entries) override {
		stored.push_back(path.std());
		if (readable)
			listings[path.std()] = std::move(entries);
	}
	Common::FileDigestCache &digests() override {
		++digestRequests;
		return digestCache;
	}
	// insert reports whether the path was new, so this is true once for a path and false from then
	// on.
	bool firstFailureOf(const Common::String &path) override { return failed.insert(path.std()).second; }

	std::map<std::string, Common::FSList> listings;
	std::vector<std::string> stored;
	int digestRequests = 0;
	Common::FileDigestCache digestCache;
	std::set<std::string> failed;
};

// Uninstalls even when an ASSERT leaves the block early, so no pointer to the test's local cache
// stays behind.
struct InstalledCache {
	explicit InstalledCache(Common::FSCache &cache) { Common::installFSCache(&cache); }
	~InstalledCache() { Common::installFSCache(nullptr); }
};

// Listings, digests and read warnings go through the installed cache,
// whatever implements it.
TEST(FSCacheTest, TheFileLayerAsksWhateverCacheIsInstalled) {
	TempTree tree;
	ASSERT_TRUE(tree.valid());
	tree.file("a.dat", "contents");
	const Common::FSList entries = tree.listing();
	ASSERT_EQ(1u, entries.size());
	// No such directory exists on disk, so a listing for it can come only from the cache.
	const std::string elsewhere = tree.root() + "/not-there";

	FakeCache cache;
	cache.listings[elsewhere] = entries;
	WarningLog log;
	{
		InstalledCache installed(cache);
		Common::FSList listed;
		ASSERT_TRUE(Common::FSNode(Common::String(elsewhere)).getChildren(listed, Common::FSNode::kListAll, false));
		ASSERT_EQ(1u, listed.size());
		EXPECT_EQ("a.dat", listed[0].getName());

		Common::FSList fresh;
		ASSERT_TRUE(Common::FSNode(Common::String(tree.root())).getChildren(fresh, Common::FSNode::kListAll, false));
		// Only the listing read from disk is stored; the one found in the cache is not stored
		// again.
		EXPECT_EQ(std::vector<std::string>{tree.root()}, cache.stored);

		int64_t size = -1;
		Common::String md5;
		EXPECT_TRUE(Common::computeFileDigest(entries[0], 0, size, md5));
		EXPECT_EQ(8, size);
		EXPECT_EQ(1, cache.digestRequests);

		Common::warnUnreadableFile(entries[0].getPath(), "no reason");
		Common::warnUnreadableFile(entries[0].getPath(), "no reason");
		EXPECT_EQ(std::vector<std::string>{"cannot read 'a.dat': no reason"}, log.warnings);
	}

	// With the cache gone the made-up directory cannot be listed, and the earlier failure is no
	// longer remembered, so the same warning appears a second time.
	Common::FSList listed;
	EXPECT_FALSE(Common::FSNode(Common::String(elsewhere)).getChildren(listed, Common::FSNode::kListAll, false));
	Common::warnUnreadableFile(entries[0].getPath(), "no reason");
	EXPECT_EQ(2u, log.warnings.size());
}

} // namespace
