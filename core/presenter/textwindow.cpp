/*
 * Routes each view notification to the calculator's Change and runs FormCreate before Show, so its
 * first writes raise no notifications.
 */
#include "textwindow.h"

#include <utility>

namespace calc {

TextWindow::TextWindow(numtext::DecimalSetting decimalSetting, Conditions conditions,
                       ViscosityModel viscosity)
    : calc_(view_, std::move(decimalSetting), conditions, viscosity) {
  view_.SetNotify([this](Field source) { calc_.Change(source); });
  calc_.FormCreate();
  view_.Show();
}

}  // namespace calc
