/*
 * Checks the growth, ordering and failure behaviour of the hash map, array, list and shared
 * pointer. Most map tests fill a map with generated names, then compare capacity, live size and
 * marker count with values worked out by hand. Slot order matters as well: it is read through
 * iteration and compared with the slots that lookup reports. Fatal errors are run inside
 * callGuarded, which returns false and hands back the message, so a test can check the failed
 * condition and carry on.
 */
#include "common/array.h"
#include "common/hashmap.h"
#include "common/list.h"
#include "common/ptr.h"
#include "common/textconsole.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Keys differing only in case are one key here; CaseMap below keeps the default hash and
// comparison as the contrast.
typedef Common::HashMap<Common::String, int, Common::IgnoreCase_Hash, Common::IgnoreCase_EqualTo> NameMap;
typedef Common::HashMap<Common::String, int> CaseMap;

// The number is padded to three digits, so 7 gives "file007.dat"; different numbers give different
// keys.
Common::String nameOf(int i) { return Common::String::format("file%03d.dat", i); }

std::vector<Common::String> keysInOrder(const NameMap &map) {
	std::vector<Common::String> keys;
	for (NameMap::const_iterator it = map.begin(); it != map.end(); ++it)
		keys.push_back(it->_key);
	return keys;
}

TEST(HashMapTest, GrowsAtTheInsertionsThatPassTwoThirds) {
	struct Step { int insertions; uint32_t capacityAfter; };
	// A table grows when its used slots pass two thirds. With 16 slots the limit is 10.67, so 10
	// keys fit and the 11th grows it; 64 slots hold 42, 256 hold 170 and 1024 hold 682. Growth is
	// fourfold up to 1024, then twofold, which is why 683 keys give 2048 and not 4096.
	const Step steps[] = {{10, 16}, {11, 64}, {42, 64}, {43, 256}, {170, 256}, {171, 1024}, {682, 1024}, {683, 2048}};
	NameMap map;
	EXPECT_EQ(16u, map.capacity());
	int inserted = 0;
	for (const Step &step : steps) {
		// The counter carries over from step to step, so each step adds just the difference: one
		// key between 10 and 11.
		for (; inserted < step.insertions; ++inserted)
			map[nameOf(inserted)] = inserted + 1;
		EXPECT_EQ(step.capacityAfter, map.capacity()) << "after " << step.insertions << " insertions";
	}
	EXPECT_EQ(683u, map.size());
	// Stored values start at 1 because getVal gives 0 for a missing key; a key lost in one of the
	// rehashes therefore shows up even for number 0.
	for (int i = 0; i < 683; ++i)
		EXPECT_EQ(i + 1, map.getVal(nameOf(i)));
}

TEST(HashMapTest, PresentKeyKeepsItsSlotAndValue) {
	NameMap map;
	map["intro.dat"] = 7;
	uint32_t slot = map.lookup("intro.dat");
	// Asking to create an existing key under another spelling must return the old slot, add no
	// second entry and leave the 7 in place.
	EXPECT_EQ(slot, map.lookupAndCreateIfMissing("INTRO.DAT"));
	EXPECT_EQ(1u, map.size());
	EXPECT_EQ(7, map.getVal("intro.dat"));
}

TEST(HashMapTest, IgnoreCaseMapFindsNamesWrittenDifferently) {
	NameMap map;
	map["resource.map"] = 1;
	EXPECT_TRUE(map.contains("RESOURCE.MAP"));
	int value = 0;
	EXPECT_TRUE(map.tryGetVal("Resource.Map", value));
	EXPECT_EQ(1, value);

	CaseMap exact;
	exact["resource.map"] = 1;
	EXPECT_FALSE(exact.contains("RESOURCE.MAP"));
}

// A plain C string is looked up as it is and finds what the same name as a
// String finds; a null one is the empty name.
TEST(HashMapTest, IgnoreCaseMapTakesPlainStrings) {
	NameMap map;
	for (int i = 0; i < 40; ++i)
		map[nameOf(i)] = i + 1;
	map[""] = 100;
	// Two stored names, one of them in upper case, the first number past the 40 stored, the stored
	// empty name, a mere prefix of the stored names, and null.
	const char *const names[] = {"FILE007.DAT", "file039.dat", "file040.dat", "", "file", nullptr};
	for (const char *name : names) {
		const Common::String asString(name);
		const NameMap::const_iterator viaString = map.find(asString);
		const NameMap::const_iterator viaPointer = map.find(name);
		EXPECT_TRUE(viaPointer == viaString) << asString.c_str();
		EXPECT_EQ(map.contains(asString), map.contains(name)) << asString.c_str();
	}
	const NameMap &constMap = map;
	EXPECT_EQ(8, constMap.find("File007.Dat")->_value);
	EXPECT_TRUE(constMap.find("file040.dat") == constMap.end());
}

TEST(HashMapTest, MissingKeyGivesDefaultAndLeavesOutputAlone) {
	NameMap map;
	// 42 differs from the map's default of 0, so a failed lookup that wrote to the output would be
	// noticed.
	int out = 42;
	EXPECT_FALSE(map.tryGetVal("absent", out));
	EXPECT_EQ(42, out);
	EXPECT_EQ(0, map.getVal("absent"));
	EXPECT_EQ(5, map.getValOrDefault("absent", 5));
	EXPECT_FALSE(map.contains("absent"));
}

TEST(HashMapTest, IterationFollowsSlotsNotInsertion) {
	NameMap map;
	std::vector<std::pair<uint32_t, Common::String>> expected;
	for (int i = 0; i < 9; ++i)
		map[nameOf(i)] = i;
	// Slots are read after the last insertion, since growth in between could move keys already
	// placed.
	for (int i = 0; i < 9; ++i)
		expected.push_back({map.lookup(nameOf(i)), nameOf(i)});
	std::sort(expected.begin(), expected.end(), [](auto &a, auto &b) { return a.first < b.first; });
	std::vector<Common::String> keys = keysInOrder(map);
	// Stops the test on a length mismatch, because the loop below indexes both vectors by the same
	// count.
	ASSERT_EQ(expected.size(), keys.size());
	for (size_t i = 0; i < keys.size(); ++i)
		EXPECT_EQ(expected[i].second, keys[i]);
}

TEST(HashMapTest, DeletedMarkersCountTowardsGrowthAndAreReused) {
	NameMap map;
	for (int i = 0; i < 10; ++i)
		map[nameOf(i)] = i;
	// Erasing turns the slot into a marker: 9 live keys plus 1 marker still use 10 slots, the most
	// that 16 slots take without growing.
	map.erase(nameOf(3));
	EXPECT_EQ(9u, map.size());
	EXPECT_EQ(1u, map.deletedCount());
	EXPECT_FALSE(map.contains(nameOf(3)));

	// Re-inserting the erased key probes through its old slot and takes it back.
	map[nameOf(3)] = 3;
	EXPECT_EQ(0u, map.deletedCount());
	EXPECT_EQ(16u, map.capacity());

}

TEST(HashMapTest, MapFullOfMarkersStillGrowsAndIsCleaned) {
	NameMap map;
	for (int i = 0; i < 10; ++i)
		map[nameOf(i)] = i;
	for (int i = 0; i < 10; ++i)
		map.erase(nameOf(i));
	EXPECT_EQ(0u, map.size());
	EXPECT_EQ(10u, map.deletedCount());

	// Each new key either takes a marker's slot or an empty one; markers plus
	// live keys pass two thirds at the latest on the eleventh new key.
	int added = 0;
	// The numbers from 100 up avoid the erased names. The bound of 11 ends the loop even if the
	// map fails to grow, leaving the checks below to report it.
	for (; map.capacity() == 16 && added < 11; ++added)
		map[nameOf(100 + added)] = added;
	EXPECT_EQ(64u, map.capacity());
	// Growth places only live keys in the new table, so no marker is carried over.
	EXPECT_EQ(0u, map.deletedCount());
	EXPECT_EQ(static_cast<uint32_t>(added), map.size());
}

TEST(HashMapTest, CopyKeepsSlotsAndMarkers) {
	NameMap map;
	for (int i = 0; i < 30; ++i)
		map[nameOf(i)] = i;
	// Leaves one marker among the 64 slots, so the copy has a marker to reproduce as well as live
	// keys.
	map.erase(nameOf(5));
	NameMap copy(map);
	EXPECT_EQ(map.capacity(), copy.capacity());
	EXPECT_EQ(map.size(), copy.size());
	EXPECT_EQ(map.deletedCount(), copy.deletedCount());
	EXPECT_EQ(keysInOrder(map), keysInOrder(copy));
	// Writing to the copy must not reach the original, which still holds 1 under that key.
	copy[nameOf(1)] = 99;
	EXPECT_EQ(1, map.getVal(nameOf(1)));
}

TEST(HashMapTest, ClearShrinksOnlyWhenAsked) {
	NameMap kept, shrunk;
	// Twenty keys pass the limit of 10, so both maps stand at 64 slots before clearing and a
	// shrink to 16 can be seen.
	for (int i = 0; i < 20; ++i) {
		kept[nameOf(i)] = i;
		shrunk[nameOf(i)] = i;
	}
	ASSERT_EQ(64u, kept.capacity());
	kept.clear();
	shrunk.clear(true);
	EXPECT_EQ(64u, kept.capacity());
	EXPECT_EQ(16u, shrunk.capacity());
	EXPECT_TRUE(kept.empty());
	EXPECT_TRUE(shrunk.empty());
	EXPECT_EQ(kept.begin(), kept.end());
	shrunk["again"] = 1;
	EXPECT_EQ(1, shrunk.getVal("again"));
}

TEST(HashMapTest, DereferencingEndIsAFatalError) {
	NameMap map;
	Common::String message;
	EXPECT_FALSE(Common::callGuarded([&] { (void)map.end()->_value; }, message));
	EXPECT_NE(Common::String::npos, message.find("./common/hashmap.h"));
	EXPECT_NE(Common::String::npos, message.find("_idx <= _hashmap->_mask"));
}

TEST(ArrayTest, CapacityFollowsPowersOfTwoFromEight) {
	Common::Array<int> small;
	for (int i = 0; i < 8; ++i)
		small.push_back(i);
	EXPECT_EQ(8u, small.capacity());

	Common::Array<int> registry;
	std::vector<uint32_t> seen;
	for (int i = 0; i < 91; ++i) {
		registry.push_back(i);
		// Records a capacity only when it changes; the 9th, 17th, 33rd and 65th elements cause the
		// changes after the first 8.
		if (seen.empty() || seen.back() != registry.capacity())
			seen.push_back(registry.capacity());
	}
	EXPECT_EQ((std::vector<uint32_t>{8, 16, 32, 64, 128}), seen);
	EXPECT_EQ(91u, registry.size());
	EXPECT_EQ(90, registry.back());
}

TEST(ArrayTest, InsertingARangeOfItsOwnElementsReallocates) {
	Common::Array<int> a{1, 2, 3};
	// The source range lies in the array being changed, so its values must be taken before they
	// are shifted or released: 1, then the copied 1 2 3, then the old tail 2 3.
	a.insert_at(1, a.begin(), a.end());
	EXPECT_EQ((Common::Array<int>{1, 1, 2, 3, 2, 3}), a);
	EXPECT_EQ(8u, a.capacity());
	for (int i = 0; i < 3; ++i)
		a.push_back(i);
	a.insert_at(0, 7);
	EXPECT_EQ(16u, a.capacity());
	EXPECT_EQ(7, a[0]);
	EXPECT_EQ(10u, a.size());
}

TEST(ArrayTest, PushingAnOwnElementWhileGrowingIsSafe) {
	Common::Array<Common::String> a;
	for (int i = 0; i < 8; ++i)
		a.push_back(nameOf(i));
	// The array is full at 8, so this push reallocates while its argument still refers to an
	// element in the old storage.
	a.push_back(a[0]);
	EXPECT_EQ(nameOf(0), a[8]);
}

TEST(ArrayTest, OutOfRangeIndexIsAFatalError) {
	Common::Array<int> a{1};
	Common::String message;
	EXPECT_FALSE(Common::callGuarded([&] { (void)a[1]; }, message));
	EXPECT_NE(Common::String::npos, message.find("idx < _size"));
	EXPECT_NE(Common::String::npos, message.find("./common/array.h"));
}

TEST(ListTest, KeepsOrderAndErases) {
	Common::List<int> list;
	for (int i = 1; i <= 4; ++i)
		list.push_back(i);
	list.push_front(0);
	// Removes by value, not by position: the element equal to 2 goes.
	list.remove(2);
	std::vector<int> seen;
	for (int value : list)
		seen.push_back(value);
	EXPECT_EQ((std::vector<int>{0, 1, 3, 4}), seen);
	EXPECT_EQ(4u, list.size());
	list.clear();
	EXPECT_TRUE(list.empty());
}

struct Counted {
	// The counter lives outside the object, so it can still be read after the pointee has been
	// deleted.
	explicit Counted(int *alive) : _alive(alive) { ++*_alive; }
	virtual ~Counted() { --*_alive; }
	int *_alive;
};

// The count is read only while every copy lives: GCC 12 takes a read of it
// after a copy's release for a use after free, not seeing that the count was
// 2. The pointee's lifetime shows the releases instead: it outlives the copy
// and goes with the last reference.
TEST(SharedPtrTest, LastReferenceDeletesThePointee) {
	int alive = 0;
	{
		Common::SharedPtr<Counted> a(new Counted(&alive));
		EXPECT_EQ(1, a.refCount());
		{
			Common::SharedPtr<Counted> b = a;
			EXPECT_EQ(2, a.refCount());
			EXPECT_EQ(a.get(), b.get());
		}
		EXPECT_EQ(1, alive);
		EXPECT_EQ(&alive, a->_alive);
	}
	EXPECT_EQ(0, alive);
}

TEST(SharedPtrTest, NullDereferenceIsAFatalError) {
	Common::SharedPtr<int> p;
	Common::String message;
	EXPECT_FALSE(Common::callGuarded([&] { (void)*p; }, message));
	EXPECT_NE(Common::String::npos, message.find("this->_pointer"));
}

} // namespace
