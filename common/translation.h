#ifndef COMMON_TRANSLATION_H
#define COMMON_TRANSLATION_H

// Translation of user-visible texts. This host ships no catalogues: every
// text translates to itself.

#include "common/str.h"

namespace Common {

class TARVEX_API MainTranslationManager {
public:
	static MainTranslationManager &instance();
	String getTranslation(const char *message) const { return String(message); }
	String getTranslation(const String &message) const { return message; }
};

} // namespace Common

#define TransMan Common::MainTranslationManager::instance()
// Marks a text for translation and translates it now.
#define _(str) TransMan.getTranslation(str)
// Marks a text for translation where it is stored (translated when shown).
#define _s(str) str

#endif
