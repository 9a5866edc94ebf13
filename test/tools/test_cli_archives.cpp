// Archives and disc images through the built program: a collection zipped or
// put in an ISO image is found as it is found on disk, members are
// identified, and the JSON records say which archive holds a directory.
#include "common/archive_writer.h"
#include "tools/detect_runner.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using DetectRunner::Outcome;
using DetectRunner::TempDir;
using DetectRunner::runDetect;
using Json = nlohmann::ordered_json;

const std::string kSamples = std::string(TARVEX_SOURCE_DIR) + "/samples";

bool haveXorriso() {
	return std::system("command -v xorriso >/dev/null 2>&1") == 0;
}

// The temporary stream is closed at the end of the statement, so the file is complete when the
// tested program opens it.
void writeFile(const std::string &path, const std::string &bytes) {
	std::ofstream(path, std::ios::binary) << bytes;
}

// The sample directories in plain/, and the same tree as stored.zip,
// deflated.zip and (with xorriso) image.iso, with image.cue, beside it.
class ArchivedCollection {
public:
	// plain/ must be filled before the two archives are made, since both are packed from it; the
	// second argument of zipOfTree chooses between stored and deflated members.
	ArchivedCollection() {
		fs::create_directory(plain());
		for (const fs::directory_entry &entry : fs::directory_iterator(kSamples)) {
			// Not the archives of the samples: archives inside archives would not be entered.
			if (entry.is_directory() && entry.path().filename() != "archives")
				fs::copy(entry.path(), plain() + "/" + entry.path().filename().string(), fs::copy_options::recursive);
		}
		writeFile(at("stored.zip"), ArchiveWriter::zipOfTree(plain(), false));
		writeFile(at("deflated.zip"), ArchiveWriter::zipOfTree(plain(), true));
	}

	// An empty name gives the collection's top with a trailing slash, and a name such as
	// deflated.zip//sky gives a directory inside an archive.
	std::string at(const std::string &name) const { return _dir.path() + "/" + name; }
	std::string plain() const { return at("plain"); }

	// Made on demand, with a cue sheet whose one data track is the image:
	// false when no ISO 9660 writer is installed.
	bool makeImage() const {
		if (!haveXorriso())
			return false;
		// -R and -J add Rock Ridge and Joliet names, since plain ISO 9660 names are too restricted
		// to keep the tree's names as they are. The quotes let the shell take paths with blanks.
		const std::string command = "xorriso -as mkisofs -quiet -R -J -o '" + at("image.iso") + "' '" + plain() + "' 2>/dev/null";
		writeFile(at("image.cue"), "FILE \"image.iso\" BINARY\n  TRACK 01 MODE1/2048\n    INDEX 01 00:00:00\n");
		return std::system(command.c_str()) == 0;
	}

private:
	TempDir _dir;
};

// The records of a recursive JSON scan of `path`, by their path below the
// collection's top (a plain directory's path below `top`, else the path in
// the archive), each without the keys that say where it lies.
std::map<std::string, Json> recordsBelow(const std::string &path, const std::string &top, const std::string &jobs) {
	const Outcome run = runDetect({"scan", "-r", "--json", "-j", jobs, path});
	EXPECT_EQ(0, run.status) << path << ": " << run.err;
	std::map<std::string, Json> records;
	// Kept in a variable: before C++23, looping directly over the "directories" of a parse result
	// would leave the loop with a reference into a temporary already destroyed.
	const Json document = Json::parse(run.out);
	for (Json record : document["directories"]) {
		std::string below;
		if (record["archive"].is_null()) {
			// With top /t/plain, the path /t/plain/sky becomes /sky; inside an archive
			// pathInArchive is sky and gets its slash below. Equal keys are what let the two kinds
			// of scan be compared.
			below = record["path"].get<std::string>().substr(top.size());
		} else {
			EXPECT_EQ(Json::array({top}), record["archive"]) << record["path"];
			below = "/" + record["pathInArchive"].get<std::string>();
		}
		for (const char *key : {"path", "archive", "pathInArchive"})
			record.erase(key);
		records[below] = record;
	}
	return records;
}

TEST(ScanArchivesCli, ACollectionIsFoundTheSameInADirectoryAZipAndAnImage) {
	ArchivedCollection collection;
	const bool withImage = collection.makeImage();
	const std::map<std::string, Json> baseline = recordsBelow(collection.plain(), collection.plain(), "0");
	// Guards the comparisons below, which would also hold if both scans found nothing.
	ASSERT_GE(baseline.size(), 10u) << "the samples' games are found";
	std::vector<std::string> archives = {"stored.zip", "deflated.zip"};
	if (withImage)
		archives.insert(archives.end(), {"image.iso", "image.cue"});
	// The baseline came from -j 0, so comparing the scans with it under 0, 1 and 4 jobs shows both
	// that archives change nothing and that the number of jobs does not.
	for (const char *jobs : {"0", "1", "4"}) {
		EXPECT_EQ(baseline, recordsBelow(collection.plain(), collection.plain(), jobs)) << jobs;
		for (const std::string &archive : archives)
			EXPECT_EQ(baseline, recordsBelow(collection.at(archive), collection.at(archive), jobs)) << archive << " -j " << jobs;
	}
	// Skipping comes last, so that the directory and the ZIPs are still compared without xorriso.
	if (!withImage)
		GTEST_SKIP() << "xorriso is not installed: the ISO image was not scanned";
}

TEST(ScanArchivesCli, ArchivesMetWhileDescendingAreEnteredUnlessSwitchedOff) {
	ArchivedCollection collection;
	// The top holds plain/ and the two ZIPs, as makeImage is not called here. One engine gives one
	// record for each copy of the sky sample, and the expected list is in path order: deflated,
	// plain, stored.
	const Outcome entered = runDetect({"scan", "-r", "--json", "-j", "2", "--engine", "sky", collection.at("")});
	ASSERT_EQ(0, entered.status) << entered.err;
	std::vector<std::string> paths;
	const Json document = Json::parse(entered.out);
	for (const Json &record : document["directories"])
		paths.push_back(record["path"]);
	EXPECT_EQ((std::vector<std::string>{collection.at("deflated.zip//sky"), collection.plain() + "/sky",
	                                     collection.at("stored.zip//sky")}),
	          paths);

	for (const char *off : {"--no-archives", "--archive-depth=0"}) {
		const Outcome plain = runDetect({"scan", "-r", "--json", off, "--engine", "sky", collection.at("")});
		ASSERT_EQ(0, plain.status) << plain.err;
		// With archives switched off the ZIPs are not entered, which leaves the one directory on
		// disk.
		const Json directories = Json::parse(plain.out)["directories"];
		ASSERT_EQ(1u, directories.size()) << off;
		EXPECT_EQ(collection.plain() + "/sky", directories[0]["path"]) << off;
	}
}

TEST(ScanArchivesCli, AnArchiveInsideAnArchiveIsEnteredToTheDepthGiven) {
	TempDir dir;
	const std::string sky = ArchiveWriter::zip({{"sky/sky.dnr", DetectRunner::slurp(kSamples + "/sky/sky.dnr")},
	                                            {"sky/sky.dsk", DetectRunner::slurp(kSamples + "/sky/sky.dsk")}});
	dir.file("all.zip", ArchiveWriter::zip({{"games/sky.zip", sky, true}}));
	struct Case {
		std::vector<std::string> options;
		std::vector<std::string> found;
	};
	// Without options the nested archive is left closed, so the default depth reaches all.zip but
	// not the ZIP in it; with 2 the game is found, and its path has two // separators.
	const std::vector<Case> cases = {
		{{}, {}},
		{{"--archive-depth", "2"}, {dir.path() + "/all.zip//games/sky.zip//sky"}},
	};
	for (const Case &c : cases) {
		std::vector<std::string> args = {"scan", "-r", "--json", "--engine", "sky"};
		args.insert(args.end(), c.options.begin(), c.options.end());
		args.push_back(dir.path());
		const Outcome run = runDetect(args);
		ASSERT_EQ(0, run.status) << run.err;
		std::vector<std::string> found;
		const Json document = Json::parse(run.out);
		for (const Json &record : document["directories"]) {
			found.push_back(record["path"]);
			// The chain runs from the outside in: the file on disk first, then the inner archive's
			// name within it.
			EXPECT_EQ(Json::array({dir.path() + "/all.zip", "games/sky.zip"}), record["archive"]);
			EXPECT_EQ("sky", record["pathInArchive"]);
		}
		EXPECT_EQ(c.found, found);
	}
}

// A directory inside an archive is named ARCHIVE//DIR, on the command line as
// in the output, whose two parts JSON also gives apart, with the exact bytes
// of a name that is not UTF-8.
TEST(ScanArchivesCli, ADirectoryInsideAnArchiveIsNamedWithTheArchiveSeparator) {
	TempDir dir;
	const std::string shelf = dir.path() + "/caf\xe9";
	fs::create_directory(shelf);
	fs::copy(kSamples + "/touche", dir.path() + "/touche");
	// The ZIP holds the files of touche at its top, not in a directory, so the game's place in the
	// archive is the empty path.
	writeFile(shelf + "/games.zip", ArchiveWriter::zipOfTree(dir.path() + "/touche", true));

	// A trailing // names the top of the archive; the JSON run below leaves it out and reaches the
	// same directory.
	const Outcome text = runDetect({"scan", shelf + "/games.zip//"});
	EXPECT_EQ(0, text.status) << text.err;
	EXPECT_NE(std::string::npos, text.out.find("/caf\\xE9/games.zip//\n")) << text.out;
	EXPECT_NE(std::string::npos, text.out.find("touche:touche")) << text.out;

	const Outcome json = runDetect({"scan", "--json", shelf + "/games.zip"});
	ASSERT_EQ(0, json.status) << json.err;
	const Json record = Json::parse(json.out)["directories"].at(0);
	std::vector<std::string> keys;
	// ordered_json keeps the document's order, so the order of the keys is checked too. There is
	// no pathInArchiveHex, because the empty path is valid UTF-8 although the archive's own path
	// is not.
	for (auto it = record.begin(); it != record.end(); ++it)
		keys.push_back(it.key());
	EXPECT_EQ((std::vector<std::string>{"path", "pathHex", "archive", "archiveHex", "pathInArchive", "games", "warnings", "errors"}),
	          keys);
	EXPECT_EQ("", record["pathInArchive"]);
	std::string hex;
	// unsigned char matters: the byte 0xe9 gives the digits e and 9, but as a negative char its
	// shifted value would index before the digits.
	for (unsigned char c : shelf + "/games.zip") {
		const char *digits = "0123456789abcdef";
		hex += digits[c >> 4];
		hex += digits[c & 15];
	}
	EXPECT_EQ(Json::array({hex}), record["archiveHex"]);
	EXPECT_EQ(1u, record["games"].size());

	// A ZIP name without the UTF-8 flag is kept as its bytes.
	writeFile(dir.path() + "/raw.zip",
	          ArchiveWriter::zip({{"caf\xe9/touche.dat", DetectRunner::slurp(kSamples + "/touche/touche.dat")}}));
	const Outcome raw = runDetect({"scan", "-r", "--json", dir.path() + "/raw.zip"});
	ASSERT_EQ(0, raw.status) << raw.err;
	const Json rawRecord = Json::parse(raw.out)["directories"].at(0);
	EXPECT_EQ(Json::array({dir.path() + "/raw.zip"}), rawRecord["archive"]);
	EXPECT_EQ("636166e9", rawRecord["pathInArchiveHex"]) << rawRecord.dump();
	EXPECT_EQ(1u, rawRecord["games"].size());
}

TEST(ScanArchivesCli, IdentifyAnswersForAMemberOfAnArchive) {
	ArchivedCollection collection;
	const std::string zip = collection.at("deflated.zip");
	// The missing member makes the status 2, but the two answers beside it are still given.
	const Outcome run = runDetect({"identify", zip + "//sky/sky.dnr", zip + "//touche/touche.dat", zip + "//sky/missing"});
	EXPECT_EQ(2, run.status) << run.err;
	EXPECT_NE(std::string::npos, run.out.find(zip + "//sky/sky.dnr: sky:sky ")) << run.out;
	EXPECT_NE(std::string::npos, run.out.find(zip + "//touche/touche.dat: touche:touche ")) << run.out;
	EXPECT_NE(std::string::npos, run.out.find(zip + "//sky/missing: cannot be examined")) << run.out;

	// JSON names the archive and the member's path inside it apart.
	const Outcome json = runDetect({"identify", "--json", zip + "//sky/sky.dnr", collection.plain() + "/sky/sky.dnr"});
	const Json answers = Json::parse(json.out);
	ASSERT_EQ(2u, answers.size()) << json.out;
	EXPECT_EQ(Json::array({zip}), answers[0]["archive"]);
	EXPECT_EQ("sky/sky.dnr", answers[0]["pathInArchive"]);
	EXPECT_EQ(1u, answers[0]["games"].size());
	// Both keys are there for a file on disk too, with null as their value.
	EXPECT_TRUE(answers[1]["archive"].is_null());
	EXPECT_TRUE(answers[1]["pathInArchive"].is_null());

	// With archives off, the ZIP is an ordinary file in the middle of a path, which the system
	// reports as not being a directory.
	const Outcome off = runDetect({"identify", "--no-archives", zip + "//sky/sky.dnr"});
	EXPECT_EQ(2, off.status);
	EXPECT_NE(std::string::npos, off.err.find("Not a directory")) << off.err;
}

TEST(ScanArchivesCli, ArchiveOptionsRefuseBadValues) {
	ArchivedCollection collection;
	// A value that is no number, a negative one, and a depth given together with the switch that
	// turns archives off.
	const std::vector<std::vector<std::string>> refused = {
		{"scan", "--archive-depth", "x", collection.plain()},
		{"scan", "--archive-depth", "-1", collection.plain()},
		{"scan", "--no-archives", "--archive-depth", "2", collection.plain()},
	};
	for (const std::vector<std::string> &args : refused) {
		const Outcome run = runDetect(args);
		// 64 is EX_USAGE of sysexits.h, distinct from the 2 that identify gives for a member it
		// cannot examine.
		EXPECT_EQ(64, run.status) << args[2] << " " << run.err;
	}
	for (const char *command : {"report", "explain", "identify"}) {
		const Outcome help = runDetect({command, "--help"}, false);
		EXPECT_NE(std::string::npos, help.out.find("--archive-depth")) << command;
		EXPECT_NE(std::string::npos, help.out.find("--no-archives")) << command;
	}
}

TEST(ScanArchivesCli, ExplainAndReportExamineADirectoryInsideAnArchive) {
	ArchivedCollection collection;
	const std::string zip = collection.at("deflated.zip");
	const Outcome explained = runDetect({"explain", "--json", "--engine", "touche", zip + "//touche"});
	ASSERT_EQ(0, explained.status) << explained.err;
	const Json explanation = Json::parse(explained.out);
	EXPECT_EQ(zip + "//touche", explanation["path"]);
	ASSERT_EQ(1u, explanation["engines"].size());
	EXPECT_EQ(1u, explanation["engines"][0]["games"].size());

	const Outcome reported = runDetect({"report", "-r", "--engine", "touche", zip});
	EXPECT_EQ(0, reported.status) << reported.err;
	// The report names the directory it examined on the error stream, by its ARCHIVE//DIR path.
	EXPECT_NE(std::string::npos, reported.err.find(zip + "//touche")) << reported.err;
}

} // namespace
