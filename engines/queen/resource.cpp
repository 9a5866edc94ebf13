/*
 * Identifies a release of the game from its data file and gives access to the resources inside.
 * The constructor opens the file, detects the release, loads the matching resource table and
 * checks the release code, in that order, since each step uses the one before. Later loads look a
 * name up in the table, switch to the numbered data file that holds it and read from there. They
 * share one open file and its position, so a load disturbs any stream handed out earlier.
 */
#include "engines/queen/resource.h"

#include "common/config-manager.h"
#include "common/language.h"
#include "common/platform.h"
#include "common/substream.h"
#include "common/textconsole.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace Queen {

namespace {

// A name of 12 bytes, a file number of 1, and an offset and a size of 4 each: 12 + 1 + 4 + 4 = 21.
const uint32_t kTableEntryBytes = 21;
const uint32_t kTableNameBytes = 12;

// Offsets of the release code inside "QUEEN.JAS".
const uint32_t kJasVersionOffsetDemo = 72104;
const uint32_t kJasVersionOffsetInterview = 3320;
const uint32_t kJasVersionOffset = 74884;

// Indices into _gameVersions, counted from 0; they must be changed along with any reordering of
// that table.
const uint32_t kAmigaDemoRow = 14;
const uint32_t kAmigaInterviewRow = 15;

// The English letter also stands for the translations that were made over
// the English release, when the user asks for one of them.
int32_t languageOfEnglishRelease() {
	const Common::Language wanted = Common::parseLanguage(ConfMan.get("language"));
	if (wanted == Common::kLangRussian || wanted == Common::kLangGreek)
		return wanted;
	return Common::kLangEnglish;
}

int32_t languageOfLetter(char letter) {
	switch (letter) {
	case 'E':
		return languageOfEnglishRelease();
	case 'F':
		return Common::kLangFrench;
	case 'G':
		return Common::kLangGerman;
	case 'H':
		return Common::kLangHebrew;
	case 'I':
		return Common::kLangItalian;
	case 'R':
		return Common::kLangRussian;
	case 'S':
		return Common::kLangSpanish;
	case 'g':
		return Common::kLangGreek;
	default:
		error("Invalid language id '%c'", letter);
	}
}

void applyMediumLetter(char letter, DetectedGameVersion *ver) {
	switch (letter) {
	case 'C':
		ver->features |= VersionTalkie;
		ver->platform = Common::kPlatformDOS;
		break;
	case 'P':
		ver->features |= VersionFloppy;
		ver->platform = Common::kPlatformDOS;
		break;
	case 'a':
		ver->features |= VersionFloppy;
		ver->platform = Common::kPlatformAmiga;
		break;
	default:
		error("Invalid platform id '%c'", letter);
	}
}

// The build is the release code from its third character on, so "PE100" gives "100" and sets
// VersionDemo. Other builds, such as "M10", add no feature.
void applyBuild(const char *build, DetectedGameVersion *ver) {
	if (!strcmp(build, "100") || !strcmp(build, "101"))
		ver->features |= VersionDemo;
	else if (!strcmp(build, "int"))
		ver->features |= VersionInterview;
}

} // namespace

// Only an exact size matches. The result points into _gameVersions, which lets detectVersion work
// out the row number by subtraction.
const KnownDataFile *Resource::detectGameVersionFromSize(int64_t size) {
	for (const KnownDataFile &row : _gameVersions) {
		if (row.dataFileBytes == size)
			return &row;
	}
	return nullptr;
}

bool Resource::detectVersion(DetectedGameVersion *ver, Common::SeekableReadStream *f) {
	memset(ver, 0, sizeof(*ver));
	f->seek(0);
	if (f->readUint32BE() == kTableMagic) {
		// The header is 4 bytes of magic, 6 of code, 2 skipped and 1 of compression, which leaves
		// the stream at byte 13, where the constructor goes on to read the table.
		f->read(ver->versionString, sizeof(ver->versionString));
		// The code is five characters; the sixth byte is not trusted to end it.
		ver->versionString[sizeof(ver->versionString) - 1] = '\0';
		f->skip(2);
		ver->compression = f->readByte();
		ver->features = VersionRebuilt;
	} else {
		const KnownDataFile *known = detectGameVersionFromSize(f->size());
		if (!known) {
			warning("Unknown/unsupported FOTAQ version");
			return false;
		}
		memcpy(ver->versionString, known->versionString, sizeof(ver->versionString));
		ver->tableVersion = known->tableVersion;
		ver->tableOffset = known->tableOffset;
		const uint32_t row = static_cast<uint32_t>(known - _gameVersions);
		// The letter rules below would misread these two codes: "CE101" would come out as a DOS
		// talkie. Their values are set here and the letters are not consulted.
		if (row == kAmigaDemoRow || row == kAmigaInterviewRow) {
			ver->language = Common::kLangEnglish;
			ver->features = VersionFloppy | (row == kAmigaDemoRow ? VersionDemo : VersionInterview);
			ver->platform = Common::kPlatformAmiga;
			return true;
		}
	}
	ver->language = languageOfLetter(ver->versionString[1]);
	applyMediumLetter(ver->versionString[0], ver);
	applyBuild(ver->versionString + 2, ver);
	return true;
}

Resource::Resource(const BuiltInResourceTable &tablePEM10) : _tablePEM10(tablePEM10) {
	memset(&_version, 0, sizeof(_version));
	if (!_dataFile.open("queen.1c") && !_dataFile.open("queen.1"))
		error("Could not open resource file 'queen.1[c]'");
	if (!detectVersion(&_version, &_dataFile))
		error("Unable to detect game version");

	if (_version.features & VersionRebuilt)
		readTableEntries(&_dataFile);
	else
		readTableFile(_version.tableVersion, _version.tableOffset);

	checkJASVersion();
	debug(5, "Detected game version: %s, which has %d resource entries", _version.versionString, static_cast<int>(_entryCount));
}

void Resource::readTableFile(uint8_t version, uint32_t offset) {
	Common::File tableFile;
	if (tableFile.open(_tableFilename) && tableFile.readUint32BE() == kTableMagic) {
		const uint32_t found = tableFile.readUint32BE();
		if (found < version)
			error("The game you are trying to play requires version %d of queen.tbl, you have version %d ; please update it", version, found);
		// A table file too short for the release holds no entries for it.
		if (!tableFile.seek(offset))
			tableFile.seek(0, SEEK_END);
		readTableEntries(&tableFile);
	} else if (!strcmp(_version.versionString, "PEM10")) {
		_entryTable = _tablePEM10.entries;
		_entryCount = _tablePEM10.count;
	} else {
		error("Could not find tablefile '%s'", _tableFilename);
	}
}

void Resource::readTableEntries(Common::SeekableReadStream *file) {
	const uint32_t declared = file->readUint16BE();
	const int64_t left = std::max<int64_t>(0, file->size() - file->pos());
	// A declared count of 100 with 210 bytes left gives 10 entries, and at the end of the file the
	// result is 0 whatever was declared.
	const uint32_t count = static_cast<uint32_t>(std::min<int64_t>(declared, left / kTableEntryBytes));

	_loadedTable.assign(count, ResourceTableEntry());
	for (ResourceTableEntry &entry : _loadedTable) {
		file->read(entry.fileName, kTableNameBytes);
		// The stored name may fill all 12 bytes without a terminator, so the 13th byte supplies
		// one for strcmp.
		entry.fileName[kTableNameBytes] = '\0';
		entry.dataFileNumber = file->readByte();
		entry.offset = file->readUint32BE();
		entry.size = file->readUint32BE();
	}
	// _entryTable points into _loadedTable, so the vector must not be resized after this without
	// setting the pointer again.
	_entryTable = _loadedTable.data();
	_entryCount = count;
}

const ResourceTableEntry *Resource::resourceEntry(const char *filename) const {
	TARVEX_ASSERT(filename[0] && strlen(filename) < 14);
	const Common::String name = Common::String(filename).uppercased();

	const ResourceTableEntry *end = _entryTable + _entryCount;
	// The binary search needs the table sorted by name in strcmp order; in an unsorted table,
	// entries that are present could seem missing.
	const ResourceTableEntry *entry = std::lower_bound(_entryTable, end, name.c_str(),
		[](const ResourceTableEntry &e, const char *n) { return strcmp(e.fileName, n) < 0; });
	if (entry == end || strcmp(entry->fileName, name.c_str()))
		return nullptr;
	return entry;
}

void Resource::seekResourceFile(int num, uint32_t offset) {
	// The constructor leaves file 1 open, matching the initial value of _currentDataFile, so a
	// reopen happens only when the number changes.
	if (_currentDataFile != num) {
		debug(7, "Opening resource file %d, current %d", num, _currentDataFile);
		_dataFile.close();
		const Common::String name = Common::String::format("queen.%d", num);
		if (!_dataFile.open(name))
			error("Could not open resource file '%s'", name.c_str());
		_currentDataFile = num;
	}
	_dataFile.seek(offset);
}

bool Resource::seekToEntry(const ResourceTableEntry &entry, uint32_t skipBytes) {
	seekResourceFile(entry.dataFileNumber, entry.offset);
	// The check comes after the file switch because the size must be that of the entry's own file.
	// Adding in 64 bits keeps a large offset plus size from wrapping.
	if (static_cast<int64_t>(entry.offset) + entry.size > _dataFile.size()) {
		warning("Resource '%s' lies outside its data file", entry.fileName);
		return false;
	}
	return _dataFile.seek(static_cast<int64_t>(entry.offset) + skipBytes);
}

std::unique_ptr<uint8_t[]> Resource::loadFile(const char *filename, uint32_t skipBytes, uint32_t *size) {
	debug(7, "Resource::loadFile('%s')", filename);
	const ResourceTableEntry *re = resourceEntry(filename);
	if (!re) {
		warning("Resource '%s' not found", filename);
		return nullptr;
	}
	// Skipping more than the resource holds is cut to its size: 120 from 100 bytes leaves 0, and
	// the caller gets an empty buffer rather than null.
	const uint32_t skipped = std::min(skipBytes, re->size);
	const uint32_t bytes = re->size - skipped;
	if (!seekToEntry(*re, skipped))
		return nullptr;
	if (size)
		*size = bytes;

	std::unique_ptr<uint8_t[]> buffer(new uint8_t[bytes]());
	_dataFile.read(buffer.get(), bytes);
	return buffer;
}

bool Resource::loadTextFile(const char *filename, Common::Array<Common::String> &stringList) {
	debug(7, "Resource::loadTextFile('%s')", filename);
	const ResourceTableEntry *re = resourceEntry(filename);
	if (!re) {
		warning("Resource '%s' not found", filename);
		return false;
	}
	if (!seekToEntry(*re, 0))
		return false;

	// The end bound keeps readLine from running into whatever follows the resource in the data
	// file.
	Common::SeekableSubReadStream stream(&_dataFile, re->offset, static_cast<int64_t>(re->offset) + re->size);
	for (;;) {
		const Common::String line = stream.readLine();
		if (stream.eos() || stream.err() || _dataFile.eos() || _dataFile.err())
			break;
		stringList.push_back(line);
	}
	return true;
}

Common::SeekableReadStream *Resource::findSound(const char *filename, uint32_t *size) {
	TARVEX_ASSERT(strstr(filename, ".SB") != NULL || strstr(filename, ".AMR") != NULL || strstr(filename, ".INS") != NULL);
	const ResourceTableEntry *re = resourceEntry(filename);
	if (!re || !seekToEntry(*re, 0))
		return nullptr;
	*size = re->size;
	// This is the shared data file itself, still owned by this object: the caller must not delete
	// it, and must finish reading before another resource is loaded.
	return &_dataFile;
}

void Resource::checkJASVersion() {
	if (_version.platform == Common::kPlatformAmiga)
		return;
	const ResourceTableEntry *re = resourceEntry("QUEEN.JAS");
	if (!re)
		error("Resource 'QUEEN.JAS' not found");

	uint32_t offset = re->offset;
	// The code's place within the resource depends on the release: for a demo whose entry starts
	// at 1000 it is read at 1000 + 72104 = 73104.
	if (_version.features & VersionDemo)
		offset += kJasVersionOffsetDemo;
	else if (_version.features & VersionInterview)
		offset += kJasVersionOffsetInterview;
	else
		offset += kJasVersionOffset;
	seekResourceFile(re->dataFileNumber, offset);

	// The seventh byte stays zero and ends the string. A match also needs the sixth byte read to
	// be zero, as release codes have five characters.
	char versionStr[7] = {};
	_dataFile.read(versionStr, 6);
	if (strcmp(_version.versionString, versionStr))
		error("Verifying game version failed! (expected: '%s', found: '%s')", _version.versionString, versionStr);
}

} // namespace Queen
