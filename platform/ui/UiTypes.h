#pragma once

namespace quarnel::ui {

// Registers every interface component with the type registry (again: no effect).
void RegisterUiTypes();

}  // namespace quarnel::ui
