/*
 * Defines the option panel's destructor, empty because members and bases release themselves.
 */
#include "gui/options-container.h"

namespace GUI {

OptionsContainerWidget::~OptionsContainerWidget() {
}

} // namespace GUI
