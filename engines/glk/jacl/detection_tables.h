#ifndef ENGINES_GLK_JACL_DETECTION_TABLES_H
#define ENGINES_GLK_JACL_DETECTION_TABLES_H

#include "common/language.h"
#include "engines/glk/detection.h"

namespace Glk {
namespace JACL {

const PlainGameDescriptor JACL_GAME_LIST[] = {
	{"eldor", "The Curse of Eldor"},
	{"prisonbreak", "prisonbreak"},
	{"unholygrail", "unholygrail"},
	{nullptr, nullptr},
};

const GlkDigestEntry JACL_GAMES[] = {
	// Known by its size alone; matched by it under the either rule.
	{"prisonbreak", nullptr, nullptr, 199403, Common::UNK_LANG},
	{nullptr, nullptr, nullptr, 0, Common::UNK_LANG},
};

} // namespace JACL
} // namespace Glk

#endif
