/*
 * Holds the game ids with titles and the digest rows for Glulx; a null row ends each table.
 */
#ifndef ENGINES_GLK_GLULX_DETECTION_TABLES_H
#define ENGINES_GLK_GLULX_DETECTION_TABLES_H

#include "common/language.h"
#include "engines/glk/detection.h"

namespace Glk {
namespace Glulx {

const PlainGameDescriptor GLULX_GAME_LIST[] = {
	{"glulx", "Glulx Game"},
	{"aafn", "An Apple From Nowhere"},
	{"adventglulx", "Adventure"},
	{"vanyarglulx", "Vanyar"},
	{nullptr, nullptr},
};

// Only the end row, so no digest or size can match here.
const GlkDigestEntry GLULX_GAMES[] = {
	{nullptr, nullptr, nullptr, 0, Common::UNK_LANG},
};

} // namespace Glulx
} // namespace Glk

#endif
