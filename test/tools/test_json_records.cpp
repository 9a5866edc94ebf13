// The JSON records of the scan commands: a game's keys and their order, its
// files and entries, and a directory's record.
#include "tools/tarvex-detect/json-records.h"
#include "tools/json_reference.h"

#include "common/language.h"
#include "common/platform.h"

#include <gtest/gtest.h>

namespace {

using Scan::DirectoryReport;
using Scan::ScanReport;
using TarvexDetect::Json;

// The game the tests below share. Its values are chosen to differ from defaults or from sorted
// order, so changing one here changes what several tests expect.
DetectedGame handMadeGame() {
	DetectedGame game("touche", "touche", "Touche: The Adventures of the Fifth Musketeer", Common::kLangEnglish,
	                  Common::kPlatformDOS, "CD");
	// A plain code, a game option and a "speaks language" code above 0x7F.
	game.setGUIOptions(Common::String("\x03" "0") + Common::String(static_cast<char>(0x80 + Common::kLangGerman)));
	game.preferredTarget = "touche-cd";
	game.gameSupportLevel = kTestingGame;
	game.hasUnknownFiles = true;
	game.canBeAdded = false;
	FileProperties props;
	props.size = 12;
	props.md5 = "0123456789abcdef0123456789abcdef";
	game.matchedFiles["touche.dat"] = props;
	// Default properties stand for a file that could not be read: they print as size -1 with an
	// empty digest, and put the name into "unreadableFiles".
	game.matchedFiles["extra.dat"] = FileProperties();
	// "filename" goes in before "alpha", so a record that sorted its entries would be told apart
	// from one that keeps the order of insertion.
	game.addExtraEntry("filename", "touche.dat");
	game.addExtraEntry("alpha", "first added after filename");
	return game;
}

// The keys are collected by walking the object, so a key that is missing, added or moved fails the
// comparison. Adding a key to the record means adding it to this list at the same place.
TEST(GameJsonTest, HasExactlyTheDocumentedKeysInOrder) {
	Json json = TarvexDetect::gameToJson(handMadeGame());
	std::vector<std::string> keys;
	for (auto it = json.begin(); it != json.end(); ++it)
		keys.push_back(it.key());
	EXPECT_EQ((std::vector<std::string>{"engineId", "gameId", "description", "extra", "language", "languageCode", "platform",
	                                    "platformCode", "guiOptions", "suggestedTarget", "supportLevel", "unsupported", "hasUnknownFiles", "match", "rowsFile", "canBeAdded",
	                                    "matchedFiles", "unreadableFiles", "extraEntries"}),
	          keys);
	EXPECT_EQ("touche", json["engineId"]);
	EXPECT_EQ("CD", json["extra"]);
	EXPECT_EQ(Common::kLangEnglish, json["language"]);
	EXPECT_EQ(Common::kPlatformDOS, json["platform"]);
	EXPECT_EQ("en", json["languageCode"]);
	EXPECT_EQ("pc", json["platformCode"]);
	// A game built without a language gives an empty code, not null and not a missing key.
	EXPECT_EQ("", TarvexDetect::gameToJson(DetectedGame("fake", "none", "None"))["languageCode"]);
	EXPECT_EQ("touche-cd", json["suggestedTarget"]);
	EXPECT_EQ(1, json["supportLevel"]);
	EXPECT_FALSE(json["unsupported"].get<bool>());
	EXPECT_TRUE(json["hasUnknownFiles"].get<bool>());
	EXPECT_FALSE(json["canBeAdded"].get<bool>());
	// handMadeGame leaves matchKind alone, so this pins what its default prints as.
	EXPECT_EQ("own", json["match"]);
	// Without a rows file the key stays and holds null, so a reader can count on finding it.
	EXPECT_TRUE(json["rowsFile"].is_null());
}

TEST(GameJsonTest, MatchNamesTheKindAndRowsFileItsPath) {
	DetectedGame game = handMadeGame();
	game.matchKind = MatchKind::kRowsFile;
	game.rowsFile = "/home/u/rows/touche.json";
	Json json = TarvexDetect::gameToJson(game);
	EXPECT_EQ("rows-file", json["match"]);
	EXPECT_EQ("/home/u/rows/touche.json", json["rowsFile"]);
	// rowsFile is still set at this point; "match" follows matchKind alone.
	game.matchKind = MatchKind::kUnknownVariant;
	EXPECT_EQ("unknown-variant", TarvexDetect::gameToJson(game)["match"]);
}

TEST(GameJsonTest, GuiOptionsAreUnsignedCodeBytesInOrder) {
	Json json = TarvexDetect::gameToJson(handMadeGame());
	// The bytes are 0x03, the character '0' (48) and 0x80 + 4 = 132 for German. Read as signed
	// char the last one would come out as -124.
	EXPECT_EQ(Json::parse("[3, 48, 132]"), json["guiOptions"]);
}

// Covers three kinds of file: one without properties, one with size and digest, and one whose
// digest covers the leading 4096 of its 9000 bytes. "md5Bytes" appears for the last one and is
// left out for the others.
TEST(GameJsonTest, MatchedFilesMapNamesToSizeAndDigest) {
	DetectedGame game = handMadeGame();
	FileProperties leading;
	leading.size = 9000;
	leading.md5 = "00112233445566778899aabbccddeeff";
	leading.md5Bytes = 4096;
	game.matchedFiles["touche.res"] = leading;
	Json json = TarvexDetect::gameToJson(game);
	EXPECT_EQ(Json::parse(R"({"extra.dat": {"size": -1, "md5": ""},
	                          "touche.dat": {"size": 12, "md5": "0123456789abcdef0123456789abcdef"},
	                          "touche.res": {"size": 9000, "md5": "00112233445566778899aabbccddeeff", "md5Bytes": 4096}})"),
	          json["matchedFiles"]);
	// "extra.dat" was added after "touche.dat" and still comes first: matched files are ordered by
	// name, unlike the extra entries.
	EXPECT_EQ("extra.dat", json["matchedFiles"].begin().key());
	EXPECT_EQ(Json::parse(R"(["extra.dat"])"), json["unreadableFiles"]) << "the files that could not be read";
}

// Checking the first key is enough with two entries: sorted by name, "alpha" would be in front.
TEST(GameJsonTest, ExtraEntriesKeepTheirInsertionOrder) {
	Json json = TarvexDetect::gameToJson(handMadeGame());
	ASSERT_EQ(2u, json["extraEntries"].size());
	EXPECT_EQ("filename", json["extraEntries"].begin().key());
	EXPECT_EQ("touche.dat", json["extraEntries"]["filename"]);
}

TEST(GameJsonTest, TextThatIsNotUtf8StillPrints) {
	DetectedGame game("fake", "latin", "Caf\xe9");
	std::string text = TarvexDetect::dumpJson(TarvexDetect::gameToJson(game));
	// The lone byte 0xE9 is not UTF-8 and is printed as U+FFFD, the bytes EF BF BD. The JSON
	// library's default error handling would throw on it instead.
	EXPECT_NE(std::string::npos, text.find("Caf\xef\xbf\xbd"));
}

TEST(ScanJsonTest, DirectoryRecordsCarryGamesWarningsAndErrors) {
	ScanReport report;
	DirectoryReport directory;
	directory.path = "/games/touche";
	directory.games.push_back(handMadeGame());
	directory.warnings = {"first", "second"};
	directory.errors.push_back({"broken", "Invalid sector 7"});
	report.directories.push_back(directory);

	// The notices are passed beside the report because they belong to the run and not to a
	// directory; they end up next to "directories" at the top level.
	Json json = TarvexDetect::scanReportToJson(report, {"once per run"});
	ASSERT_EQ(2u, json.size());
	EXPECT_EQ(Json::parse(R"(["once per run"])"), json["notices"]);
	const Json &record = json["directories"].at(0);
	std::vector<std::string> keys;
	for (auto it = record.begin(); it != record.end(); ++it)
		keys.push_back(it.key());
	EXPECT_EQ((std::vector<std::string>{"path", "archive", "pathInArchive", "games", "warnings", "errors"}), keys);
	EXPECT_EQ("/games/touche", record["path"]);
	// Outside an archive both keys are present with null, so the set of keys does not depend on
	// where the directory lies.
	EXPECT_TRUE(record["archive"].is_null());
	EXPECT_TRUE(record["pathInArchive"].is_null());
	EXPECT_EQ(1u, record["games"].size());
	EXPECT_EQ(Json::parse(R"(["first", "second"])"), record["warnings"]);
	EXPECT_EQ(Json::parse(R"([{"engineId": "broken", "message": "Invalid sector 7"}])"), record["errors"]);
}

TEST(ScanJsonTest, AnUnreadableDirectorysErrorBelongsToNoModule) {
	// No module was at work when the directory could not be opened, so "engineId" is null, and the
	// message carries the path in front of the reason.
	const Json record = TarvexDetect::directoryToJson(Scan::unreadableDirectory("/games/locked", "Permission denied"));
	EXPECT_EQ(Json::parse(R"([{"engineId": null, "message": "/games/locked: Permission denied"}])"), record["errors"]);
	EXPECT_TRUE(record["games"].empty());
}

// The archive chain and the path inside it are keys of their own, so that no
// reader has to split a location; exact bytes come in hex where they are not UTF-8.
TEST(ScanJsonTest, ADirectoryInsideAnArchiveSaysWhichArchivesHoldIt) {
	struct Case {
		// A "//" separates an archive from what is inside it. The last piece is the path within
		// the innermost archive, and it is empty when the location ends in "//".
		std::string location;
		std::string keys; // the keys from "path" to "games", as JSON
		// Just the members to compare; the others are checked by key name through `keys`.
		std::string archiveKeys;
	};
	// "/c/all.zip//games/sky.iso//sky" splits into the archives "/c/all.zip" and "games/sky.iso"
	// and the path "sky". A hex key appears when its own part is not UTF-8: in the last case the
	// path inside is empty and gets none, while "archiveHex" lists both archives, the plain ASCII
	// one included, so that it lines up with "archive".
	const std::vector<Case> cases = {
		{"/c/games/sky.zip//", R"(["path", "archive", "pathInArchive", "games"])",
		 R"({"archive": ["/c/games/sky.zip"], "pathInArchive": ""})"},
		{"/c/games/sky.zip//sky/cd", R"(["path", "archive", "pathInArchive", "games"])",
		 R"({"archive": ["/c/games/sky.zip"], "pathInArchive": "sky/cd"})"},
		{"/c/all.zip//games/sky.iso//sky", R"(["path", "archive", "pathInArchive", "games"])",
		 R"({"archive": ["/c/all.zip", "games/sky.iso"], "pathInArchive": "sky"})"},
		{"/c/caf\xe9.zip//d\xe9mo", R"(["path", "pathHex", "archive", "archiveHex", "pathInArchive", "pathInArchiveHex", "games"])",
		 R"({"archiveHex": ["2f632f636166e92e7a6970"], "pathInArchiveHex": "64e96d6f"})"},
		{"/c/all.zip//caf\xe9.zip//", R"(["path", "pathHex", "archive", "archiveHex", "pathInArchive", "games"])",
		 R"({"archiveHex": ["2f632f616c6c2e7a6970", "636166e92e7a6970"], "pathInArchive": ""})"},
	};
	for (const Case &c : cases) {
		DirectoryReport directory;
		directory.path = c.location;
		const Json record = TarvexDetect::directoryToJson(directory);
		std::vector<std::string> keys;
		// Stops before "warnings", since the rest of the record does not depend on the location.
		// The end test comes first, so a record lacking that key ends the loop too.
		for (auto it = record.begin(); it != record.end() && it.key() != "warnings"; ++it)
			keys.push_back(it.key());
		EXPECT_EQ(Json::parse(c.keys).get<std::vector<std::string>>(), keys) << c.location;
		const Json expected = Json::parse(c.archiveKeys);
		for (auto it = expected.begin(); it != expected.end(); ++it)
			EXPECT_EQ(it.value(), record[it.key()]) << c.location << " " << it.key();
	}
}

} // namespace
