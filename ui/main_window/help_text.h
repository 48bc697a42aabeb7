#pragma once

// The help text shown over the chart: the model's equation, its parameters and how to fit them.

#include <QString>

namespace ui {

// 31 lines joined with "\n".
QString HelpText();

} // namespace ui
