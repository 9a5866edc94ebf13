/*
 * Holds the AGT ids with their titles, and the digest and size of a known file whose id also
 * stands in the title list. A null row closes each table, so additions go above it.
 */
#ifndef ENGINES_GLK_AGT_DETECTION_TABLES_H
#define ENGINES_GLK_AGT_DETECTION_TABLES_H

#include "common/language.h"
#include "engines/glk/detection.h"

namespace Glk {
namespace AGT {

const PlainGameDescriptor AGT_GAME_LIST[] = {
	{"abloodylife", "A Bloody Life"},
	{"alchemistcastle", "Castle of the Alchemists"},
	{"cosmoserve", "CosmoServe"},
	{"querido", "Querido"},
	{nullptr, nullptr},
};

const GlkDigestEntry AGT_GAMES[] = {
	{"abloodylife", "", "c492e0ae0647d3a4835012ca864b99d5", 157221, Common::kLangEnglish},
	{nullptr, nullptr, nullptr, 0, Common::UNK_LANG},
};

} // namespace AGT
} // namespace Glk

#endif
