#include "engines/metaengine.h"

// Out of line so that the class's virtual table and type information live
// in the host library, where every module's code can reach them.
MetaEngineDetection::~MetaEngineDetection() {
}
