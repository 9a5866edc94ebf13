/*
 * Builds the process's one translation manager on first use.
 */
#include "common/translation.h"

namespace Common {

MainTranslationManager &MainTranslationManager::instance() {
	static MainTranslationManager manager;
	return manager;
}

} // namespace Common
