// The numbers each module declares its rows append, against its row type
// and its compiled rows, and the table of them in docs/ROWS.md.
#include "base/detection/detection-export.h"
#include "base/detection/engine-list.h"
#include "engines/access/detection_tables.h"
#include "engines/adl/detection_tables.h"
#include "engines/advancedDetector.h"
#include "engines/agi/detection_tables.h"
#include "engines/agos/detection_tables.h"
#include "engines/ags/detection.h"
#include "engines/cine/detection_tables.h"
#include "engines/composer/detection_tables.h"
#include "engines/cryomni3d/detection_tables.h"
#include "engines/director/detection_tables.h"
#include "engines/dm/detection_tables.h"
#include "engines/dragons/detection_tables.h"
#include "engines/engine-fields.h"
#include "engines/gob/detection_tables.h"
#include "engines/grim/detection_tables.h"
#include "engines/groovie/detection_tables.h"
#include "engines/hugo/detection_tables.h"
#include "engines/illusions/detection_tables.h"
#include "engines/kyra/detection_tables.h"
#include "engines/lilliput/detection_tables.h"
#include "engines/lure/detection_tables.h"
#include "engines/made/detection_tables.h"
#include "engines/mads/detection_tables.h"
#include "engines/mohawk/detection_tables.h"
#include "engines/mortevielle/detection_tables.h"
#include "engines/myst3/detection_tables.h"
#include "engines/nancy/detection_tables.h"
#include "engines/ngi/detection_tables.h"
#include "engines/parallaction/detection_tables.h"
#include "engines/prince/detection_tables.h"
#include "engines/saga/detection_tables.h"
#include "engines/saga2/detection_tables.h"
#include "engines/sherlock/detection_tables.h"
#include "engines/sludge/detection_tables.h"
#include "engines/startrek/detection_tables.h"
#include "engines/tinsel/detection_tables.h"
#include "engines/tsage/detection_tables.h"
#include "engines/ultima/detection_tables.h"
#include "engines/user-rows.h"
#include "engines/wintermute/detection_tables.h"
#include "engines/xeen/detection_tables.h"
#include "engines/zvision/detection_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

// The module list is expanded twice, here to declare each module's factory and in kRegistry to
// tabulate it. A module added to the list therefore joins these tests by itself, but one whose
// rows append fields also needs a line in kRowTypes.
DETECTION_ENGINE_LIST(DECLARE_DETECTION_MODULE)

namespace {

typedef PluginObject *(*ModuleFactory)();

// The tag serves both as text and as part of the factory's name: GOB gives {"GOB",
// g_GOB_DETECTION_getObject}.
#define FACTORY_OF(TAG) {#TAG, g_##TAG##_DETECTION_getObject},
const struct {
	const char *tag;
	ModuleFactory factory;
} kRegistry[] = {DETECTION_ENGINE_LIST(FACTORY_OF)};
#undef FACTORY_OF

// One module of the registry, with its table-driven side when it has one.
struct Module {
	const char *tag;
	// Owns the module; the two pointers below look into the same object. Moving a Module moves
	// only this handle, not the object, so they stay valid when the vector grows.
	std::unique_ptr<PluginObject> object;
	const MetaEngineDetection *detection = nullptr;
	// Null when the object is not an AdvancedMetaEngineDetection, and then there are no rows or
	// fields to ask it for.
	const AdvancedMetaEngineDetection *matcher = nullptr;
};

// Builds a fresh set of modules on each call, owned by the returned vector. Pointers taken from a
// module must not outlive that vector.
std::vector<Module> everyModule() {
	std::vector<Module> modules;
	for (const auto &entry : kRegistry) {
		Module module{entry.tag, std::unique_ptr<PluginObject>(entry.factory())};
		module.detection = dynamic_cast<const MetaEngineDetection *>(module.object.get());
		module.matcher = dynamic_cast<const AdvancedMetaEngineDetection *>(module.object.get());
		modules.push_back(std::move(module));
	}
	return modules;
}

// Converts to whatever a member is, so that a row type can be counted by
// how many of these initialise it: one per member, one per array element.
struct AnyMember {
	// Declared without a body, which is enough because the conversion is only named inside a
	// requires expression and never run.
	template <typename T>
	operator T() const;
};

template <typename Row, size_t... I>
constexpr bool initialisedBy(std::index_sequence<I...>) {
	// The comma expression drops the index and leaves one AnyMember per index. Because Row is a
	// template parameter, a list that is too long makes this false instead of stopping the build.
	return requires { Row{(void(I), AnyMember{})...}; };
}

// Tries one initialiser more at each step and stops at the first count Row refuses. The common
// record converts as a whole and counts once, while an array cannot be converted to and so takes
// one initialiser per element. N = 1 is assumed, not tested.
template <typename Row, size_t N = 1>
constexpr size_t membersOf() {
	if constexpr (initialisedBy<Row>(std::make_index_sequence<N + 1>()))
		return membersOf<Row, N + 1>();
	else
		return N;
}

// Pins the counter itself on two row types, since the checks below rest on it: 3 is the common
// record and two appended members, 7 is the common record and six.
static_assert(membersOf<LureGameRecord>() == 3 && membersOf<KyraGameRecord>() == 7);

// Every row type that appends to the common record: its size and the
// members it appends (array elements one by one).
struct RowType {
	const char *tag;
	size_t size;
	size_t appended;
};
// The 1 taken off is the common record at the front of the row, so KyraGameRecord's 7 members give
// 6 appended.
#define ROW_TYPE(TAG, Record) {#TAG, sizeof(Record), membersOf<Record>() - 1},
// Kept by hand. The tag must be spelled as in the module list, because rowTypeOf finds the entry
// by that text.
const RowType kRowTypes[] = {
	ROW_TYPE(ACCESS, AccessGameRecord)
	ROW_TYPE(ADL, Adl::AdlGameRecord)
	ROW_TYPE(AGI, Agi::AgiGameRecord)
	ROW_TYPE(AGOS, AgosGameRecord)
	ROW_TYPE(AGS, AGS::AGSGameRecord)
	ROW_TYPE(CINE, CineGameRecord)
	ROW_TYPE(COMPOSER, ComposerGameRecord)
	ROW_TYPE(CRYOMNI3D, CryOmni3D::CryOmni3DGameRecord)
	ROW_TYPE(DIRECTOR, DirectorGameRecord)
	ROW_TYPE(DM, DM::DMGameRecord)
	ROW_TYPE(DRAGONS, DragonsGameRecord)
	ROW_TYPE(GOB, Gob::GobGameRecord)
	ROW_TYPE(GRIM, Grim::GrimGameRecord)
	ROW_TYPE(GROOVIE, Groovie::GroovieGameRecord)
	ROW_TYPE(HUGO, Hugo::HugoGameRecord)
	ROW_TYPE(ILLUSIONS, IllusionsGameRecord)
	ROW_TYPE(KYRA, KyraGameRecord)
	ROW_TYPE(LILLIPUT, Lilliput::LilliputGameRecord)
	ROW_TYPE(LURE, LureGameRecord)
	ROW_TYPE(MADE, MadeGameRecord)
	ROW_TYPE(MADS, MADSGameRecord)
	ROW_TYPE(MOHAWK, MohawkGameRecord)
	ROW_TYPE(MORTEVIELLE, MortevielleGameRecord)
	ROW_TYPE(MYST3, Myst3::Myst3GameRecord)
	ROW_TYPE(NANCY, NancyGameRecord)
	ROW_TYPE(NGI, NGIGameRecord)
	ROW_TYPE(PARALLACTION, ParallactionGameRecord)
	ROW_TYPE(PRINCE, PrinceGameRecord)
	ROW_TYPE(SAGA, SagaGameRecord)
	ROW_TYPE(SAGA2, Saga2GameRecord)
	ROW_TYPE(SHERLOCK, SherlockGameRecord)
	ROW_TYPE(SLUDGE, SludgeGameRecord)
	ROW_TYPE(STARTREK, StarTrekGameRecord)
	ROW_TYPE(TINSEL, TinselGameRecord)
	ROW_TYPE(TSAGE, TSageGameRecord)
	ROW_TYPE(ULTIMA, UltimaGameRecord)
	ROW_TYPE(WINTERMUTE, Wintermute::WintermuteGameRecord)
	ROW_TYPE(XEEN, XeenGameRecord)
	ROW_TYPE(ZVISION, ZVisionGameRecord)
};
#undef ROW_TYPE

// Compares the characters, not the pointers, and gives null for a tag without an entry, which the
// caller reports as a failure.
const RowType *rowTypeOf(const char *tag) {
	for (const RowType &type : kRowTypes) {
		if (std::string(type.tag) == tag)
			return &type;
	}
	return nullptr;
}

TEST(EngineFields, EveryModuleDeclaresEveryNumberItsRowTypeAppends) {
	for (const Module &module : everyModule()) {
		SCOPED_TRACE(module.tag);
		if (!module.matcher)
			continue;
		const size_t rowSize = module.matcher->getDescriptorSize();
		const ADEngineField *fields = module.matcher->getEngineFields();
		// Checks both directions: a module without fields must use the plain common record, and a
		// module with wider rows must declare fields.
		EXPECT_EQ(fields == nullptr, rowSize == sizeof(ADGameDescription)) << "row size " << rowSize;

		// Each field is a member of the row type (the declaration macros take
		// its offset and width from the member), so distinct fields as many
		// as the members cover them all.
		std::set<std::string> names;
		// Starting at the end of the common record keeps the first field out of the common part.
		// Later fields may leave a gap for alignment, but may not step back.
		uint32_t previousEnd = sizeof(ADGameDescription);
		// This also runs for modules that declare no fields, so engineFieldCount has to give 0 for
		// a null list.
		for (size_t i = 0; i < engineFieldCount(fields); ++i) {
			const ADEngineField &field = fields[i];
			SCOPED_TRACE(field.name);
			EXPECT_TRUE(names.insert(field.name).second) << "a second field of that name";
			EXPECT_TRUE(field.bytes == 2 || field.bytes == 4) << int(field.bytes);
			// The words of a rows file come in the row's order, and no two
			// fields share a byte.
			EXPECT_GE(field.offset, previousEnd) << "overlaps the field before or comes before it";
			EXPECT_LE(field.offset + field.bytes, rowSize) << "beyond the row";
			previousEnd = field.offset + field.bytes;
		}
		if (!fields)
			continue;
		const RowType *type = rowTypeOf(module.tag);
		if (!type) {
			// Records the failure and goes on, so that one unknown module does not hide the
			// results of those after it.
			ADD_FAILURE() << "a row type of its own that this test does not know";
			continue;
		}
		// Shows that kRowTypes names a type as large as the module's real rows; the member count
		// below would mean little for another type.
		EXPECT_EQ(type->size, rowSize);
		// GOB's two texts are members the rows format cannot give.
		const size_t texts = std::string(module.tag) == "GOB" ? 2 : 0;
		// For GOB this is 3 declared numbers and 2 texts against 5 appended members. A member
		// added to a row type without a field raises only the right side.
		EXPECT_EQ(engineFieldCount(fields) + texts, type->appended) << "members left undeclared";
	}
}

// GOB's row counts its two texts among its words; it declares only its numbers.
TEST(EngineFields, GobDeclaresItsNumbersAndNotItsTexts) {
	std::unique_ptr<PluginObject> object(g_GOB_DETECTION_getObject());
	// Casting to a reference throws if the module is of another kind, which fails the test before
	// anything is read.
	const auto &gob = dynamic_cast<const AdvancedMetaEngineDetection &>(*object);
	const ADEngineField *fields = gob.getEngineFields();
	std::vector<std::string> names;
	for (size_t i = 0; i < engineFieldCount(fields); ++i)
		names.push_back(fields[i].name);
	EXPECT_EQ(names, (std::vector<std::string>{"gobGameType", "gobFeatures", "demoNumber"}));
}

// One list of words per compiled row, in table order. gameIds may be null; otherwise it gains one
// entry per row, so the two share their indices.
std::vector<std::vector<int64_t>> wordsOfRows(const AdvancedMetaEngineDetection &module, std::vector<std::string> *gameIds) {
	std::vector<std::vector<int64_t>> words;
	// The module does the stepping because its rows can be wider than ADGameDescription, where
	// adding 1 to the pointer would land inside a row.
	for (const ADGameDescription *row = module.firstRow(); row; row = module.nextRow(row)) {
		words.push_back(readEngineWords(module.getEngineFields(), *row));
		if (gameIds)
			gameIds->push_back(row->gameId);
	}
	return words;
}

TEST(EngineFields, ReadingACompiledRowGivesTheValuesItsTableHolds) {
	std::unique_ptr<PluginObject> access(g_ACCESS_DETECTION_getObject());
	std::vector<std::string> gameIds;
	const auto words = wordsOfRows(dynamic_cast<const AdvancedMetaEngineDetection &>(*access), &gameIds);
	// Stops the test on a different row count. A row added to the ACCESS table means changing this
	// number, and the expected words below if its values differ.
	ASSERT_EQ(words.size(), 6u);
	for (size_t i = 0; i < words.size(); ++i) {
		SCOPED_TRACE(gameIds[i]);
		EXPECT_EQ(words[i], (std::vector<int64_t>{gameIds[i] == "amazon" ? 1 : 2, 0}));
	}

	// Signed, unsigned and 16-bit fields read as the engine reads its members.
	std::unique_ptr<PluginObject> agi(g_AGI_DETECTION_getObject());
	const auto &agiModule = dynamic_cast<const AdvancedMetaEngineDetection &>(*agi);
	size_t agiRows = 0;
	for (const ADGameDescription *row = agiModule.firstRow(); row; row = agiModule.nextRow(row), ++agiRows) {
		// Valid only because the common record is the first member of the row type, so a pointer
		// to it is also a pointer to the whole row.
		const auto &record = *reinterpret_cast<const Agi::AgiGameRecord *>(row);
		EXPECT_EQ(readEngineWords(agiModule.getEngineFields(), *row),
		          (std::vector<int64_t>{record.gameCode, record.interpreterKind, record.featureFlags, record.interpreterVersion}))
			<< row->gameId;
	}
	// Without this an empty table would pass, as the loop would compare nothing.
	EXPECT_GT(agiRows, 0u);

	std::unique_ptr<PluginObject> gob(g_GOB_DETECTION_getObject());
	const auto &gobModule = dynamic_cast<const AdvancedMetaEngineDetection &>(*gob);
	for (const ADGameDescription *row = gobModule.firstRow(); row; row = gobModule.nextRow(row)) {
		const auto &record = *reinterpret_cast<const Gob::GobGameRecord *>(row);
		// The expected words leave out the two texts, so this also shows that the field offsets
		// step over them.
		EXPECT_EQ(readEngineWords(gobModule.getEngineFields(), *row),
		          (std::vector<int64_t>{record.gobGameType, record.gobFeatures, record.demoNumber}))
			<< row->gameId;
	}
}

// A made-up row with one signed and one unsigned 16-bit member. Their places in kNarrowFields, 0
// and 1, are the field numbers used in the cases.
struct Narrow {
	ADGameDescription desc;
	int16_t level;
	uint16_t mask;
};
const ADEngineField kNarrowFields[] = {AD_ENGINE_FIELD(Narrow, level), AD_ENGINE_FIELD(Narrow, mask), AD_ENGINE_FIELDS_END};

TEST(EngineFields, SixteenBitFieldsTakeTheirRangeAndReadBackAsWritten) {
	struct Case {
		size_t field;
		int64_t word;
		const char *problem; // "" when the word is taken
	};
	const Case cases[] = {
		{0, -32768, ""},
		{0, 32767, ""},
		{0, 32768, "the word 32768 for level is outside -32768 to 32767"},
		{0, -32769, "the word -32769 for level is outside -32768 to 32767"},
		{1, 65535, ""},
		{1, -1, "the word -1 for mask is outside 0 to 65535"},
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.word);
		EXPECT_EQ(engineWordProblem(kNarrowFields[c.field], c.word), c.problem);
		// A refused word is not written, because it could not read back the same: 32768 does not
		// fit in an int16_t.
		if (*c.problem)
			continue;
		// Both words start at 0 and only one is set, so comparing the whole list also shows that
		// the write left the neighbouring field alone.
		Narrow row{};
		std::vector<int64_t> words = {0, 0};
		words[c.field] = c.word;
		writeEngineWords(kNarrowFields, words, row.desc);
		EXPECT_EQ(readEngineWords(kNarrowFields, row.desc), words);
	}
}

// A field's name, with its width when it is not a whole word.
std::string wordName(const ADEngineField &field) {
	if (field.bytes == 4)
		return field.name;
	return std::string(field.name) + (field.isSigned ? " (16-bit, signed)" : " (16-bit)");
}

// The names of a module's engine words, a run of array elements as its
// first and last ("engineData[0] to engineData[21]").
std::string wordNames(const ADEngineField *fields) {
	// Counts array elements one by one, so 22 elements of engineData begin the text with "22:"
	// although they print as one run.
	const size_t count = engineFieldCount(fields);
	if (count == 0)
		return "-";
	// Cuts the name at its bracket; a name without one comes back whole.
	auto arrayOf = [](const std::string &name) { return name.substr(0, name.find('[')); };
	std::string text = std::to_string(count) + ":";
	for (size_t i = 0; i < count;) {
		const std::string name = fields[i].name;
		size_t last = i;
		// Extends the run while the next field belongs to the same array and has the same width.
		// The bound is tested before fields[last + 1] is read.
		while (name.find('[') != std::string::npos && last + 1 < count &&
		       arrayOf(fields[last + 1].name) == arrayOf(name) && fields[last + 1].bytes == fields[i].bytes)
			++last;
		text += (i ? ", " : " ") + wordName(fields[i]);
		// Three or more elements print as "a[0] to a[2]", two as "a[0], a[1]", and a single field
		// adds nothing here.
		if (last > i + 1)
			text += " to " + wordName(fields[last]);
		else if (last == i + 1)
			text += ", " + wordName(fields[last]);
		// The loop header has no step of its own; this moves past the whole run.
		i = last + 1;
	}
	return text;
}

std::string engineWordsTable() {
	std::string table = "| Engine | Takes rows | Engine words |\n|---|---|---|\n";
	for (const Module &module : everyModule()) {
		// Falls back to the registry tag when the module has no detection side or gives no engine
		// id.
		const std::string id = module.detection && module.detection->getEngineId() ? module.detection->getEngineId() : module.tag;
		std::string takes = "yes";
		std::string words = "-";
		// The order matters: the matcher is known to exist before its fields are read, and words
		// are listed only for a module that userRowsRefusal has no objection to.
		if (!module.matcher)
			takes = "no: a matcher of its own";
		else if (!module.detection || !userRowsRefusal(*module.detection).empty())
			takes = "no";
		else
			words = wordNames(module.matcher->getEngineFields());
		table += "| " + id + " | " + takes + " | " + words + " |\n";
	}
	return table;
}

TEST(EngineFields, TheRowsDocumentListsEveryEnginesWords) {
	std::ifstream in(std::string(TARVEX_SOURCE_DIR) + "/docs/ROWS.md");
	ASSERT_TRUE(in.good());
	std::stringstream text;
	text << in.rdbuf();
	const std::string document = text.str();
	// This marker includes its line break and the end marker does not, so the text between them is
	// exactly the table with its last newline.
	const std::string begin = "<!-- engine words: begin -->\n";
	const std::string end = "<!-- engine words: end -->";
	const size_t from = document.find(begin);
	const size_t to = document.find(end);
	ASSERT_NE(from, std::string::npos) << "no \"" << begin << "\" in docs/ROWS.md";
	ASSERT_NE(to, std::string::npos) << "no \"" << end << "\" in docs/ROWS.md";
	// With the markers in the wrong order the length computed below would wrap around to a huge
	// unsigned number.
	ASSERT_LT(from, to);
	const std::string expected = engineWordsTable();
	EXPECT_EQ(document.substr(from + begin.size(), to - from - begin.size()), expected)
		<< "docs/ROWS.md should hold, between its markers:\n"
		<< expected;
}

} // namespace
