/*
 * Supplies what CGE2 changes in the CGE volume reader: the page format handed to the base
 * constructor, one lookup exception, and line reading that blanks comments but still counts them.
 */
#include "engines/cge2/fileio.h"

#include <cstring>

namespace CGE2 {

namespace {

const char *const kOutOfOrderName = "24piram_.SPR";

} // namespace

ResourceManager::ResourceManager() : CGE::ResourceManager(kCge2CatalogFormat) {
}

int ResourceManager::settleLeafPosition(const char *name, const BtPage &leaf, int position) const {
	const bool lastSlot = position + 1 >= kCge2CatalogFormat.leafCapacity;
	// The first test is case-sensitive, the ordering test is not. With 97 entries, position 95 may
	// move to 96, but 96 stays, as 97 would lie past the page.
	if (std::strcmp(name, kOutOfOrderName) == 0 && tarvex_stricmp(name, leaf._leaf[position]._name) < 0 && !lastSlot)
		return position + 1;
	return position;
}

Common::String EncryptedStream::readLine() {
	++_linesRead;
	const Common::String line = _memoryStream->readLine(true);
	if (!line.empty() && (line[0] == '*' || line[0] == '.' || line[0] == ';'))
		return Common::String();
	return line;
}

const char *const EncryptedStream::kIdTab[] = {
	"[near]", "[mtake]", "[ftake]", "[phase]", "[seq]",
	"Name", "Type", "Front", "East", "Portable", "Transparent",
	nullptr
};

} // namespace CGE2
