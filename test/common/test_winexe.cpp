/*
 * Builds small Windows executables and version resources in memory and checks that WinResources
 * reads them or refuses damaged ones. The byte helpers feed the block builders, which nest into
 * version resources; sampleTypes and sampleNEResources place these among other resources, and
 * buildPE and buildNE turn the lists into files. open() runs the reader over such a file, while
 * parse() goes straight to the version parser. Several tests patch one field of a good file at a
 * fixed offset, so a change to a builder's layout or to the sample order means working out those
 * offsets again.
 */
#include "common/memstream.h"
#include "common/ptr.h"
#include "common/winexe.h"

#include "common/temp_tree.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using Common::String;
using Common::WinResourceID;
using Common::WinResources;

namespace {

typedef std::vector<uint8_t> Bytes;

// Stores the low byte first and grows the buffer with zeros when the field lies past its end. Bits
// above the lowest 16 are dropped: 0x12345 would be stored as 0x2345.
void put16(Bytes &b, size_t at, uint32_t v) {
	if (b.size() < at + 2)
		b.resize(at + 2);
	b[at] = v & 0xFF;
	b[at + 1] = (v >> 8) & 0xFF;
}

void put32(Bytes &b, size_t at, uint32_t v) {
	put16(b, at, v & 0xFFFF);
	put16(b, at + 2, v >> 16);
}

void append(Bytes &b, const Bytes &more) { b.insert(b.end(), more.begin(), more.end()); }
// Alignment counts from the start of b. Nested blocks still come out right, because a parent is
// itself appended at a multiple of the same alignment.
void padTo(Bytes &b, size_t alignment) { while (b.size() % alignment) b.push_back(0); }

// Low byte first. Version blocks ask for the two terminating zero bytes; names in the PE tree do
// without, as their length is stored before them.
Bytes utf16(const std::u16string &text, bool terminated) {
	Bytes out;
	for (char16_t c : text) {
		out.push_back(c & 0xFF);
		out.push_back(c >> 8);
	}
	if (terminated)
		out.insert(out.end(), {0, 0});
	return out;
}

// A resource type or name as the builders write it.
struct Id {
	Id(uint32_t n) : number(n) {}
	Id(const char16_t *s) : text(s), isText(true) {}
	uint32_t number = 0;
	std::u16string text;
	bool isText = false;
};

// ---- version resources ------------------------------------------------------

Bytes fixedInfo(uint32_t fileMS, uint32_t fileLS, uint32_t productMS, uint32_t productLS) {
	// Each version is two 32-bit values of two parts, high half first: 0x00010002 and 0x00030004
	// read as 1.2.3.4. Bytes not set below stay zero.
	Bytes b(52, 0);
	put32(b, 0, 0xFEEF04BD);
	put32(b, 4, 0x00010000);
	put32(b, 8, fileMS);
	put32(b, 12, fileLS);
	put32(b, 16, productMS);
	put32(b, 20, productLS);
	put32(b, 24, 0x3F);
	put32(b, 32, 0x40004);
	put32(b, 36, 1);
	return b;
}

// A block of the 32-bit layout: its length covers everything but the
// padding after it; children start on four-byte boundaries.
Bytes block32(const std::u16string &key, uint16_t type, uint16_t valueLength, const Bytes &value, const std::vector<Bytes> &children = {}) {
	Bytes b(6, 0);
	append(b, utf16(key, true));
	// The value starts on a four-byte boundary. With the key "VS_VERSION_INFO", 6 bytes of header
	// and 32 of key make 38, padded to 40.
	padTo(b, 4);
	append(b, value);
	for (const Bytes &child : children) {
		padTo(b, 4);
		append(b, child);
	}
	// The length can be filled in only now that the children are appended.
	put16(b, 0, static_cast<uint32_t>(b.size()));
	put16(b, 2, valueLength);
	put16(b, 4, type);
	return b;
}

Bytes string32(const std::u16string &key, const std::u16string &value) {
	return block32(key, 1, static_cast<uint16_t>(value.size() + 1), utf16(value, true));
}

Bytes versionResource32(const Bytes &fixed) {
	const Bytes table = block32(u"040904B0", 1, 0, {}, {
		string32(u"FileVersion", u"1.2.3.4"),
		string32(u"ProductName", u"Caf\u00e9 Quest \u2122"),
	});
	// Repeats ProductName with another text, so a test can tell which table was used.
	const Bytes other = block32(u"040704B0", 1, 0, {}, {string32(u"ProductName", u"Second table")});
	Bytes translation(4, 0);
	// Stored as 09 04 B0 04, so 0x0409 comes first and then 0x04B0, the same pair as in the first
	// table's key.
	put32(translation, 0, 0x04B00409);
	return block32(u"VS_VERSION_INFO", 0, static_cast<uint16_t>(fixed.size()), fixed, {
		block32(u"VarFileInfo", 1, 0, {}, {block32(u"Translation", 0, 4, translation)}),
		block32(u"StringFileInfo", 1, 0, {}, {table, other}),
	});
}

// The 16-bit layout has no type field, so the header is 4 bytes instead of 6, and keys are
// single-byte text. A reader that expects the other layout looks for the key in the wrong place.
Bytes block16(const std::string &key, uint16_t valueLength, const Bytes &value, const std::vector<Bytes> &children = {}) {
	Bytes b(4, 0);
	append(b, Bytes(key.begin(), key.end()));
	b.push_back(0);
	padTo(b, 4);
	append(b, value);
	for (const Bytes &child : children) {
		padTo(b, 4);
		append(b, child);
	}
	put16(b, 0, static_cast<uint32_t>(b.size()));
	put16(b, 2, valueLength);
	return b;
}

Bytes string16(const std::string &key, const std::string &value) {
	Bytes v(value.begin(), value.end());
	v.push_back(0);
	return block16(key, static_cast<uint16_t>(v.size()), v);
}

Bytes versionResource16() {
	const Bytes fixed = fixedInfo(0x00030001, 0x00000007, 0x00030000, 0x00000000);
	return block16("VS_VERSION_INFO", static_cast<uint16_t>(fixed.size()), fixed, {
		block16("StringFileInfo", 0, {}, {
			block16("040904E4", 0, {}, {
				string16("FileVersion", "3.1.0.7"),
				string16("ProductName", "Caf\xE9 \x99"),
			}),
		}),
	});
}

// ---- PE files ---------------------------------------------------------------

struct PELang {
	uint32_t lang;
	Bytes data;
};
struct PEName {
	Id id;
	std::vector<PELang> langs;
};
// Types hold names and names hold languages, the three directory levels of the tree. List text ids
// before numeric ones: a directory header stores just a count of each, and resourceTree writes the
// entries in the order given.
struct PEType {
	Id id;
	std::vector<PEName> names;
};

// Differs from the file offset, so a reader has to convert: tree offset 0x28 has the address
// 0x2028 but is byte 0x428 of the file.
const uint32_t kResourceRVA = 0x2000;
const uint32_t kResourceFileOffset = 0x400;

// The resource tree: all directories first, then names, data entries and data.
Bytes resourceTree(const std::vector<PEType> &types) {
	// A directory's size depends only on its entry count, so all positions are known before
	// anything is written. With three types the root takes 16 + 8 * 3 = 40 bytes, and the first
	// type directory starts at 40.
	auto dirSize = [](size_t entries) { return static_cast<uint32_t>(16 + 8 * entries); };
	uint32_t at = dirSize(types.size());
	std::vector<uint32_t> typeDirs, nameDirs;
	for (const PEType &t : types) {
		typeDirs.push_back(at);
		at += dirSize(t.names.size());
	}
	for (const PEType &t : types)
		for (const PEName &n : t.names) {
			// One flat list across all types; nameIndex walks it in the same order further down.
			nameDirs.push_back(at);
			at += dirSize(n.langs.size());
		}
	Bytes tree(at, 0);
	// Gives the value for an entry's id field. A text is appended to the tree as a 16-bit length
	// and its characters, and the field gets its offset from the tree's start with the top bit
	// set, which tells it from a number.
	auto idField = [&tree](const Id &id) -> uint32_t {
		if (!id.isText)
			return id.number;
		const uint32_t offset = static_cast<uint32_t>(tree.size());
		Bytes s(2, 0);
		put16(s, 0, static_cast<uint32_t>(id.text.size()));
		append(s, utf16(id.text, false));
		append(tree, s);
		padTo(tree, 2);
		return 0x80000000 | offset;
	};
	auto header = [&tree](uint32_t dir, const std::vector<bool> &isText) {
		uint32_t named = 0;
		for (bool t : isText)
			named += t;
		put16(tree, dir + 12, named);
		put16(tree, dir + 14, static_cast<uint32_t>(isText.size()) - named);
	};

	std::vector<bool> typeIsText;
	for (const PEType &t : types)
		typeIsText.push_back(t.id.isText);
	header(0, typeIsText);
	size_t nameIndex = 0;
	std::vector<std::pair<uint32_t, const Bytes *>> dataEntries;
	for (size_t ti = 0; ti < types.size(); ++ti) {
		const PEType &t = types[ti];
		put32(tree, 16 + 8 * ti, idField(t.id));
		// Here the top bit says that the offset leads to another directory. Language entries leave
		// it clear, since they lead to a data entry.
		put32(tree, 16 + 8 * ti + 4, 0x80000000 | typeDirs[ti]);
		std::vector<bool> nameIsText;
		for (const PEName &n : t.names)
			nameIsText.push_back(n.id.isText);
		header(typeDirs[ti], nameIsText);
		for (size_t ni = 0; ni < t.names.size(); ++ni, ++nameIndex) {
			const PEName &n = t.names[ni];
			const uint32_t nameDir = nameDirs[nameIndex];
			put32(tree, typeDirs[ti] + 16 + 8 * ni, idField(n.id));
			put32(tree, typeDirs[ti] + 16 + 8 * ni + 4, 0x80000000 | nameDir);
			header(nameDir, std::vector<bool>(n.langs.size(), false));
			for (size_t li = 0; li < n.langs.size(); ++li) {
				put32(tree, nameDir + 16 + 8 * li, n.langs[li].lang);
				// The data entry has no position yet, because names are still being appended. The
				// place of the offset field is kept and filled in below.
				dataEntries.push_back({nameDir + 16 + 8 * static_cast<uint32_t>(li) + 4, &n.langs[li].data});
			}
		}
	}
	padTo(tree, 4);
	std::vector<uint32_t> entryOffsets;
	for (auto &entry : dataEntries) {
		put32(tree, entry.first, static_cast<uint32_t>(tree.size()));
		entryOffsets.push_back(static_cast<uint32_t>(tree.size()));
		// A data entry is four 32-bit fields: address, size and two that stay zero.
		tree.resize(tree.size() + 16, 0);
	}
	for (size_t i = 0; i < dataEntries.size(); ++i) {
		padTo(tree, 8);
		// An address in the loaded image, unlike the other positions in the tree, which count from
		// its start.
		put32(tree, entryOffsets[i], kResourceRVA + static_cast<uint32_t>(tree.size()));
		put32(tree, entryOffsets[i] + 4, static_cast<uint32_t>(dataEntries[i].second->size()));
		append(tree, *dataEntries[i].second);
	}
	return tree;
}

const uint32_t kPEOffset = 0x80;

// An image with one section, ".rsrc", holding the tree; nothing follows the
// last resource's bytes.
Bytes buildPE(bool plus, const std::vector<PEType> &types) {
	const Bytes tree = resourceTree(types);
	// Covers 16 data directories of 8 bytes, 128 in all, after 96 bytes of fields in PE32 or 112
	// in PE32+.
	const uint32_t optionalSize = plus ? 240 : 224;
	Bytes f(kResourceFileOffset, 0);
	f[0] = 'M';
	f[1] = 'Z';
	put32(f, 0x3C, kPEOffset);
	f[kPEOffset] = 'P';
	f[kPEOffset + 1] = 'E';
	const uint32_t coff = kPEOffset + 4;
	put16(f, coff, plus ? 0x8664 : 0x14C);
	put16(f, coff + 2, 1);
	put16(f, coff + 16, optionalSize);
	const uint32_t opt = coff + 20;
	put16(f, opt, plus ? 0x20B : 0x10B);
	const uint32_t countAt = opt + (plus ? 108 : 92);
	put32(f, countAt, 16);
	// Index 2 of the data directories, which start right after their count, is the resource entry:
	// address, then size.
	put32(f, countAt + 4 + 2 * 8, kResourceRVA);
	put32(f, countAt + 4 + 2 * 8 + 4, static_cast<uint32_t>(tree.size()));
	const uint32_t section = opt + optionalSize;
	// Five bytes are enough, as the rest of the 8-byte name field is already zero.
	std::memcpy(&f[section], ".rsrc", 5);
	put32(f, section + 8, static_cast<uint32_t>(tree.size()));
	put32(f, section + 12, kResourceRVA);
	put32(f, section + 16, static_cast<uint32_t>(tree.size()));
	put32(f, section + 20, kResourceFileOffset);
	append(f, tree);
	return f;
}

// The second language of type 16 has three bytes, too few for a block header, so a version that
// parses must have come from the first language. Type 3 has two names, so that a lookup has to
// pick one.
std::vector<PEType> sampleTypes(const Bytes &version) {
	return {
		{Id(u"CUSTOM"), {{Id(u"H\u00e9llo"), {{0x409, {'h', 'i', '!'}}}}}},
		{Id(16), {{Id(1), {{0x409, version}, {0x407, {1, 2, 3}}}}}},
		{Id(3), {{Id(7), {{0, Bytes(20, 0xAA)}}}, {Id(8), {{0, Bytes(4, 0xBB)}}}}},
	};
}

// ---- NE files ---------------------------------------------------------------

struct NEResource {
	Id type;
	Id name;
	Bytes data;
};

const uint32_t kNEOffset = 0x40;
const uint32_t kNETable = 0x80;
// Positions and lengths in the table count units of 1 << 4, or 16 bytes.
const uint32_t kNEShift = 4;

// Resources of one type must be consecutive. The last resource is not padded,
// so its rounded-up length reaches past the end of the file.
Bytes buildNE(const std::vector<NEResource> &resources) {
	Bytes f(kNETable, 0);
	f[0] = 'M';
	f[1] = 'Z';
	put32(f, 0x3C, kNEOffset);
	f[kNEOffset] = 'N';
	f[kNEOffset + 1] = 'E';
	// Stored relative to the NE header, not to the file.
	put16(f, kNEOffset + 0x24, kNETable - kNEOffset);

	Bytes table(2, 0);
	put16(table, 0, kNEShift);
	// Names go behind the complete table, so the id fields are collected here and filled in once
	// the table's size is known.
	std::vector<std::pair<size_t, const Id *>> idFields;
	std::vector<size_t> locationFields;
	for (size_t i = 0; i < resources.size();) {
		size_t j = i;
		// A run of equal types becomes one type record with a count. If a type came up again
		// later, it would get a second record.
		while (j < resources.size() && resources[j].type.isText == resources[i].type.isText &&
		       resources[j].type.number == resources[i].type.number && resources[j].type.text == resources[i].type.text)
			++j;
		const size_t record = table.size();
		table.resize(record + 8, 0);
		idFields.push_back({record, &resources[i].type});
		put16(table, record + 2, static_cast<uint32_t>(j - i));
		for (size_t k = i; k < j; ++k) {
			const size_t r = table.size();
			table.resize(r + 12, 0);
			locationFields.push_back(r);
			put16(table, r + 4, 0x30);
			idFields.push_back({r + 6, &resources[k].name});
		}
		i = j;
	}
	// A type id of zero ends the list of records.
	table.insert(table.end(), {0, 0});
	for (auto &field : idFields) {
		if (!field.second->isText) {
			// The reverse of the PE tree: here a set top bit marks a number, and a clear one an
			// offset to text.
			put16(table, field.first, 0x8000 | field.second->number);
			continue;
		}
		// The offset counts from the table's start. The length takes one byte and so does each
		// character, so a text must stay within 255 characters and code 0xFF.
		put16(table, field.first, static_cast<uint32_t>(table.size()));
		table.push_back(static_cast<uint8_t>(field.second->text.size()));
		for (char16_t c : field.second->text)
			table.push_back(static_cast<uint8_t>(c));
	}
	table.push_back(0);
	// Start of whatever follows the resource table, and so also its end.
	put16(f, kNEOffset + 0x26, static_cast<uint32_t>(kNETable + table.size() - kNEOffset));
	append(f, table);

	const uint32_t unit = 1u << kNEShift;
	for (size_t i = 0; i < resources.size(); ++i) {
		padTo(f, unit);
		const Bytes &data = resources[i].data;
		// The padding above makes the size a multiple of 16, so the shift loses nothing. The
		// length rounds up: 5 bytes take 1 unit and 33 take 3.
		put16(f, kNETable + locationFields[i], static_cast<uint32_t>(f.size() >> kNEShift));
		put16(f, kNETable + locationFields[i] + 2, static_cast<uint32_t>((data.size() + unit - 1) >> kNEShift));
		append(f, data);
	}
	return f;
}

std::vector<NEResource> sampleNEResources() {
	return {
		{Id(u"TEXTS"), Id(u"GREETING"), {'h', 'e', 'l', 'l', 'o'}},
		{Id(2), Id(5), Bytes(33, 0x42)},
		{Id(16), Id(1), versionResource16()},
	};
}

// ---- helpers ----------------------------------------------------------------

// The file's bytes, the stream over them and the resources read from it,
// kept alive together: the resources read their stream on demand.
struct Opened {
	// Members are destroyed in reverse order: the resources, then the stream they read, then the
	// bytes under it. Keep the declarations in this order.
	std::unique_ptr<Bytes> data;
	std::unique_ptr<Common::MemoryReadStream> stream;
	std::unique_ptr<WinResources> resources;
};

Opened open(Bytes file) {
	Opened o;
	o.data.reset(new Bytes(std::move(file)));
	o.stream.reset(new Common::MemoryReadStream(o.data->data(), static_cast<uint32_t>(o.data->size())));
	o.resources.reset(WinResources::createFromEXE(o.stream.get()));
	return o;
}

std::unique_ptr<WinResources::VersionInfo> versionOf(WinResources &res, const WinResourceID &id = WinResourceID()) {
	return std::unique_ptr<WinResources::VersionInfo>(res.getVersionResource(id));
}

// Every file of the cases (each with a `what` and a `file`) yields no resources.
template<class Cases>
void expectAllRejected(const Cases &cases) {
	for (const auto &c : cases) {
		SCOPED_TRACE(c.what);
		EXPECT_EQ(nullptr, open(c.file).resources);
	}
}

// The stream ends with this call, so the returned information must not depend on it; callers read
// it afterwards.
std::unique_ptr<WinResources::VersionInfo> parse(const Bytes &resource, bool ne) {
	Common::MemoryReadStream stream(resource.data(), static_cast<uint32_t>(resource.size()));
	return std::unique_ptr<WinResources::VersionInfo>(WinResources::parseVersionInfo(&stream, ne));
}

// The fallback text tells a missing key from one with an empty value.
String hashValue(const WinResources::VersionInfo &info, const char *key) {
	return info.hash.getValOrDefault(key, "<absent>");
}

// Reads size() bytes from the current position, so pass a stream that has not been read yet. The
// caller keeps ownership.
Bytes streamBytes(Common::SeekableReadStream *s) {
	Bytes b(static_cast<size_t>(s->size()));
	if (!b.empty())
		s->read(b.data(), static_cast<uint32_t>(b.size()));
	return b;
}

// Taking the array by reference makes the compiler check that it has exactly four elements.
void expectVersion(const uint16_t (&actual)[4], uint16_t a, uint16_t b, uint16_t c, uint16_t d) {
	EXPECT_EQ(a, actual[0]);
	EXPECT_EQ(b, actual[1]);
	EXPECT_EQ(c, actual[2]);
	EXPECT_EQ(d, actual[3]);
}

} // namespace

TEST(WinResources, ReadsTheResourceTreeOfPE32AndPE32PlusFiles) {
	const Bytes version = versionResource32(fixedInfo(0x00010002, 0x00030004, 0x00050006, 0x00070008));
	for (bool plus : {false, true}) {
		SCOPED_TRACE(plus ? "PE32+" : "PE32");
		Opened exe = open(buildPE(plus, sampleTypes(version)));
		ASSERT_NE(nullptr, exe.resources);
		WinResources &res = *exe.resources;

		const auto types = res.getTypeList();
		ASSERT_EQ(3u, types.size());
		EXPECT_EQ(WinResourceID("custom"), types[0]);
		EXPECT_EQ("CUSTOM", types[0].getString());
		EXPECT_EQ(WinResourceID(16), types[1]);
		EXPECT_EQ(2u, res.getNameList(Common::kWinIcon).size());
		EXPECT_EQ("H\xC3\xA9llo", res.getNameList("CUSTOM")[0].getString());
		const auto langs = res.getLangList(Common::kWinVersion, 1);
		ASSERT_EQ(2u, langs.size());
		EXPECT_EQ(0x407u, langs[1].getID());

		// The names differ from the stored ones in the case of ASCII letters; the accented letter
		// has the same bytes in both.
		std::unique_ptr<Common::SeekableReadStream> custom(res.getResource("Custom", "H\xC3\xA9LLO"));
		ASSERT_NE(nullptr, custom);
		EXPECT_EQ((Bytes{'h', 'i', '!'}), streamBytes(custom.get()));
		std::unique_ptr<Common::SeekableReadStream> icon(res.getResource(Common::kWinIcon, 7));
		ASSERT_NE(nullptr, icon);
		EXPECT_EQ(Bytes(20, 0xAA), streamBytes(icon.get()));
		EXPECT_EQ(nullptr, res.getResource(Common::kWinIcon, 9));
		EXPECT_EQ(nullptr, res.getResource(Common::kWinBitmap, 7));
	}
}

TEST(WinResources, ParsesTheVersionResourceOfPEFiles) {
	const Bytes version = versionResource32(fixedInfo(0x00010002, 0x00030004, 0x00050006, 0x00070008));
	for (bool plus : {false, true}) {
		SCOPED_TRACE(plus ? "PE32+" : "PE32");
		Opened exe = open(buildPE(plus, sampleTypes(version)));
		ASSERT_NE(nullptr, exe.resources);
		// The default id names no particular resource and must give the same version as asking for
		// 1.
		for (const WinResourceID &id : {WinResourceID(), WinResourceID(1)}) {
			auto info = versionOf(*exe.resources, id);
			ASSERT_NE(nullptr, info);
			expectVersion(info->fileVersion, 1, 2, 3, 4);
			expectVersion(info->productVersion, 5, 6, 7, 8);
			EXPECT_EQ(0x3Fu, info->fileFlagsMask);
			EXPECT_EQ(0x40004u, info->fileOS);
			EXPECT_EQ(1u, info->fileType);
			EXPECT_EQ("1.2.3.4", hashValue(*info, "FileVersion"));
			// The first string table wins; VarFileInfo holds no strings.
			EXPECT_EQ("Caf\xC3\xA9 Quest \xE2\x84\xA2", hashValue(*info, "productname"));
			EXPECT_EQ("<absent>", hashValue(*info, "Translation"));
			// FileVersion and ProductName; the second table's ProductName adds nothing.
			EXPECT_EQ(2u, info->hash.size());
		}
		EXPECT_EQ(nullptr, versionOf(*exe.resources, 2));
	}
}

TEST(WinResources, ReadsResourcesAndVersionOfNEFiles) {
	const Bytes file = buildNE(sampleNEResources());
	Opened exe = open(file);
	ASSERT_NE(nullptr, exe.resources);
	WinResources &res = *exe.resources;

	const auto types = res.getTypeList();
	ASSERT_EQ(3u, types.size());
	EXPECT_EQ("TEXTS", types[0].getString());
	EXPECT_EQ(2u, types[1].getID());
	EXPECT_EQ("GREETING", res.getNameList("texts")[0].getString());
	// NE resources have no language level, so the list is empty although the resource exists.
	EXPECT_TRUE(res.getLangList(Common::kWinBitmap, 5).empty());
	std::unique_ptr<Common::SeekableReadStream> greeting(res.getResource("TEXTS", "greeting"));
	ASSERT_NE(nullptr, greeting);
	// Lengths count whole alignment units.
	EXPECT_EQ(16, greeting->size());
	EXPECT_EQ('h', streamBytes(greeting.get())[0]);

	// The last resource is cut at the end of the file rather than refused.
	const Bytes version = versionResource16();
	// Keeps the comparison below meaningful: with a multiple of 16 the rounded-up length would end
	// exactly at the end of the file, and nothing would be cut.
	ASSERT_NE(0u, version.size() % 16);
	std::unique_ptr<Common::SeekableReadStream> raw(res.getResource(Common::kWinVersion, 1));
	ASSERT_NE(nullptr, raw);
	EXPECT_EQ(version, streamBytes(raw.get()));

	auto info = versionOf(res);
	ASSERT_NE(nullptr, info);
	expectVersion(info->fileVersion, 3, 1, 0, 7);
	expectVersion(info->productVersion, 3, 0, 0, 0);
	EXPECT_EQ("3.1.0.7", hashValue(*info, "FileVersion"));
	EXPECT_EQ("Caf\xC3\xA9 \xE2\x84\xA2", hashValue(*info, "ProductName"));
}

TEST(WinResources, TruncatedExecutablesNeverYieldAVersion) {
	const Bytes version = versionResource32(fixedInfo(0x00010002, 0x00030004, 0, 0));
	// Each file with the length below which even its headers are incomplete.
	const std::pair<Bytes, size_t> files[] = {
		{buildPE(false, sampleTypes(version)), kResourceFileOffset},
		{buildPE(true, sampleTypes(version)), kResourceFileOffset},
		{buildNE(sampleNEResources()), kNETable},
	};
	for (const auto &[full, headers] : files) {
		for (size_t cut = 0; cut < full.size(); ++cut) {
			SCOPED_TRACE(cut);
			const Bytes part(full.begin(), full.begin() + cut);
			Opened exe = open(part);
			if (cut < headers) {
				EXPECT_EQ(nullptr, exe.resources);
			}
			if (exe.resources) {
				// In the PE files the icons lie behind the version, so a cut near the end leaves
				// the version's bytes whole. Even then no version may come back.
				EXPECT_EQ(nullptr, versionOf(*exe.resources));
			}
		}
	}
}

TEST(WinResources, RejectsFilesThatAreNotWindowsExecutables) {
	Bytes mzOnly(0x200, 0);
	mzOnly[0] = 'M';
	mzOnly[1] = 'Z';
	put32(mzOnly, 0x3C, 0x80);
	Bytes le = mzOnly;
	le[0x80] = 'L';
	le[0x81] = 'E';
	Bytes farPointer = mzOnly;
	// So close to the 32-bit limit that adding the 24 bytes to the optional header wraps round to
	// 8.
	put32(farPointer, 0x3C, 0xFFFFFFF0);
	Bytes pe = buildPE(false, sampleTypes({}));
	Bytes badMagic = pe;
	// The optional header starts 24 bytes in, after the 4-byte signature and the 20-byte file
	// header, and begins with this magic number.
	put16(badMagic, kPEOffset + 24, 0x107);
	Bytes peWithoutNulls = pe;
	peWithoutNulls[kPEOffset + 2] = 'X';
	Bytes garbage(4096);
	uint32_t seed = 12345;
	for (uint8_t &b : garbage) {
		// The fixed seed gives the same bytes on every run, and unsigned overflow wraps by
		// definition. Bits 16 to 23 are taken because the lowest bits of such a generator repeat
		// quickly.
		seed = seed * 1103515245 + 12345;
		b = static_cast<uint8_t>(seed >> 16);
	}
	Bytes mzGarbage = garbage;
	mzGarbage[0] = 'M';
	mzGarbage[1] = 'Z';
	const struct {
		const char *what;
		Bytes file;
	} cases[] = {
		{"empty", {}},
		{"just MZ", {'M', 'Z'}},
		{"MZ without new header", mzOnly},
		{"LE header", le},
		{"header pointer past the end", farPointer},
		{"unknown optional header", badMagic},
		{"bad PE signature", peWithoutNulls},
		{"garbage", garbage},
		{"garbage after MZ", mzGarbage},
	};
	expectAllRejected(cases);
}

TEST(WinResources, RejectsBrokenPEResourceTrees) {
	const Bytes good = buildPE(false, sampleTypes(versionResource32(fixedInfo(1, 2, 3, 4))));
	const uint32_t root = kResourceFileOffset;
	// Root entries follow the 16-byte header; the first points at the first type directory.
	uint32_t firstTypeDir = (good[root + 20] | good[root + 21] << 8 | good[root + 22] << 16) + root;

	Bytes rootLoop = good;
	// Offset 0 with the directory bit is the root itself.
	put32(rootLoop, root + 16 + 4, 0x80000000);
	Bytes typeLoop = good;
	put32(typeLoop, firstTypeDir + 16 + 4, 0x80000000 | (firstTypeDir - root));
	// Sharing is no loop, but a tree whose directories are reached many times
	// over could make a small file list an endless number of resources.
	Bytes shared = good;
	// The root's second entry starts at 24, after the header and the first entry. Its offset field
	// now leads to the first type's directory.
	put32(shared, root + 24 + 4, 0x80000000 | (firstTypeDir - root));
	Bytes hugeCount = good;
	// The count of numeric entries; at 8 bytes each, 65535 of them would need far more than the
	// file has.
	put16(hugeCount, root + 14, 0xFFFF);
	Bytes dataAtTypeLevel = good;
	// The same target as before but without the directory bit, so it reads as a data entry.
	put32(dataAtTypeLevel, root + 16 + 4, firstTypeDir - root);
	Bytes nameOutside = good;
	put32(nameOutside, root + 16, 0x80000000 | 0x7FFFFFF0);
	Bytes unmappedTree = good;
	// For PE32 the data directories start 96 bytes into the optional header, and index 2 is 16
	// bytes further. The one section starts at 0x2000 and ends well below 0x90000.
	put32(unmappedTree, kPEOffset + 24 + 96 + 16, 0x90000);
	Bytes tooManySections = good;
	put16(tooManySections, kPEOffset + 6, 1000);

	const struct {
		const char *what;
		const Bytes &file;
	} cases[] = {
		{"type entry pointing back at the root", rootLoop},
		{"name entry pointing at its own directory", typeLoop},
		{"two types sharing one directory", shared},
		{"directory with more entries than the file holds", hugeCount},
		{"data entry where a directory belongs", dataAtTypeLevel},
		{"name outside the tree", nameOutside},
		{"tree address outside every section", unmappedTree},
		{"absurd section count", tooManySections},
	};
	expectAllRejected(cases);
}

TEST(WinResources, ImageWithoutResourcesHasEmptyLists) {
	Bytes pe = buildPE(true, {});
	// 112 instead of 96, because this file is PE32+. This clears the address of the resource
	// directory, and the next line its size.
	put32(pe, kPEOffset + 24 + 112 + 16, 0);
	put32(pe, kPEOffset + 24 + 112 + 20, 0);
	Bytes ne = buildNE({});
	// The next table now starts where the resource table does, which leaves the latter no room.
	put16(ne, kNEOffset + 0x26, kNETable - kNEOffset);
	for (const Bytes *file : {&pe, &ne}) {
		Opened exe = open(*file);
		ASSERT_NE(nullptr, exe.resources);
		EXPECT_TRUE(exe.resources->getTypeList().empty());
		EXPECT_EQ(nullptr, versionOf(*exe.resources));
	}
}

TEST(WinResources, RejectsBrokenNETables) {
	const Bytes good = buildNE(sampleNEResources());
	Bytes hugeShift = good;
	put16(hugeShift, kNETable, 40);
	Bytes hugeCount = good;
	// The first type record follows the 2-byte shift, and its count follows the 2-byte type id.
	put16(hugeCount, kNETable + 2 + 2, 0xFFFF);
	Bytes farResource = good;
	// The first resource's position, right after the 8-byte type record. 0xFFFF units of 16 bytes
	// is 0xFFFF0, far past the end.
	put16(farResource, kNETable + 2 + 8, 0xFFFF);
	Bytes nameOutside = good;
	// With the top bit clear the type id is an offset from the table's start, here beyond the
	// file.
	put16(nameOutside, kNETable + 2, 0x7FF0);
	Bytes tableOutside = good;
	put16(tableOutside, kNEOffset + 0x24, 0xF000);
	const struct {
		const char *what;
		const Bytes &file;
	} cases[] = {
		{"absurd alignment shift", hugeShift},
		{"more resources than the file holds", hugeCount},
		{"resource past the end of the file", farResource},
		{"type name outside the file", nameOutside},
		{"table outside the file", tableOutside},
	};
	expectAllRejected(cases);
}

TEST(WinResources, MalformedVersionResourcesGiveNull) {
	const Bytes good = versionResource32(fixedInfo(0x00010002, 0x00030004, 0, 0));
	// Shows that the unpatched resource parses, so the nulls below come from the damage or the
	// wrong layout.
	ASSERT_NE(nullptr, parse(good, false));

	Bytes badSignature = good;
	badSignature[40] ^= 0xFF; // inside the signature right after the padded key
	Bytes wrongKey = good;
	wrongKey[6] = 'X';
	Bytes rootTooLong = good;
	put16(rootTooLong, 0, static_cast<uint32_t>(good.size() + 4));
	Bytes rootTooShort = good;
	// Less than the 6 bytes of the header itself.
	put16(rootTooShort, 0, 4);
	Bytes childTooLong = good;
	put16(childTooLong, 92, 0x7000); // the first child, after the 92 bytes of root header and fixed part
	Bytes shortFixedPart = good;
	put16(shortFixedPart, 2, 20);
	Bytes unterminatedKey = block32(u"VS_VERSION_INFO", 0, 0, {});
	// Cuts 40 bytes to 36: two of padding and the two that end the key. The next line adjusts the
	// root's length, so that the missing end is the only fault.
	unterminatedKey.resize(unterminatedKey.size() - 4);
	put16(unterminatedKey, 0, static_cast<uint32_t>(unterminatedKey.size()));

	const struct {
		const char *what;
		const Bytes &data;
		bool ne;
	} cases[] = {
		{"bad fixed-part signature", badSignature, false},
		{"wrong root key", wrongKey, false},
		{"root longer than the resource", rootTooLong, false},
		{"root shorter than its header", rootTooShort, false},
		{"child longer than its parent", childTooLong, false},
		{"fixed part too short", shortFixedPart, false},
		{"key without its end", unterminatedKey, false},
		{"32-bit layout read as 16-bit", good, true},
		{"16-bit layout read as 32-bit", versionResource16(), false},
		{"empty", Bytes(), false},
	};
	for (const auto &c : cases) {
		SCOPED_TRACE(c.what);
		EXPECT_EQ(nullptr, parse(c.data, c.ne));
	}
}

TEST(WinResources, VersionWithoutFixedPartOrStringsIsAccepted) {
	auto info = parse(block32(u"VS_VERSION_INFO", 0, 0, {}), false);
	ASSERT_NE(nullptr, info);
	expectVersion(info->fileVersion, 0, 0, 0, 0);
	EXPECT_TRUE(info->hash.empty());
	// Zero padding after the last child ends the list of children.
	Bytes padded = versionResource32(fixedInfo(1, 2, 3, 4));
	padded.resize(padded.size() + 16, 0);
	// The root's length has to cover the added zeros. The parser then meets them inside the block,
	// where a child's header could be.
	put16(padded, 0, static_cast<uint32_t>(padded.size()));
	ASSERT_NE(nullptr, parse(padded, false));
}

TEST(WinResources, OpensExecutablesByPath) {
	TempTree tree;
	ASSERT_TRUE(tree.valid());
	const Bytes file = buildNE(sampleNEResources());
	tree.file("game.exe", std::string(file.begin(), file.end()));
	std::unique_ptr<WinResources> res(WinResources::createFromEXE(String(tree.path("game.exe").c_str())));
	ASSERT_NE(nullptr, res);
	auto info = versionOf(*res, 1);
	ASSERT_NE(nullptr, info);
	EXPECT_EQ(3, info->fileVersion[0]);

	EXPECT_EQ(nullptr, WinResources::createFromEXE(String(tree.path("missing.exe").c_str())));
	// Opening a pipe that has no writer would normally block, so this has to be refused without
	// waiting, or the test would hang.
	ASSERT_TRUE(tree.fifo("pipe.exe"));
	EXPECT_EQ(nullptr, WinResources::createFromEXE(String(tree.path("pipe.exe").c_str())));
}
