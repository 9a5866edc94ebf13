/*
 * Holds the constant tables behind the detector: titles by identifier, the identifiers with lower
 * support, and the known data files, each closed by a null entry that stops the loops over it.
 */
#ifndef ENGINES_GLK_COMPREHEND_DETECTION_TABLES_H
#define ENGINES_GLK_COMPREHEND_DETECTION_TABLES_H

#include "engines/glk/comprehend/detection.h"

namespace Glk {
namespace Comprehend {

const PlainGameDescriptor COMPREHEND_GAME_LIST[] = {
	{"transylvania", "Transylvania"},
	{"crimsoncrown", "The Crimson Crown"},
	{"ootopos", "OO-Topos"},
	{"transylvaniav2", "Transylvania (V2)"},
	{"talisman", "Talisman: Challenging the Sands of Time"},
	{nullptr, nullptr},
};

// Games whose support is less advanced than the others'.
const char *const COMPREHEND_UNSTABLE_GAMES[] = {"transylvaniav2", "talisman", nullptr};

// Three rows share the name g0, so only the md5 tells those games apart.
const ComprehendDetectionEntry COMPREHEND_GAMES[] = {
	{"transylvania", "tr.gda", "22e08633eea02ceee49b909dfd982d22"},
	{"crimsoncrown", "cc1.gda", "f2abf019675ac5c9bcfd81032bc7787b"},
	{"ootopos", "g0", "56460c1ee669c253607534155d7e9db4"},
	{"transylvaniav2", "g0", "384cbf0cd50888310fd33574e6baf880"},
	{"talisman", "g0", "35770d4815e610b5252e3fcd9f11def3"},
	{nullptr, nullptr, nullptr},
};

} // namespace Comprehend
} // namespace Glk

#endif
