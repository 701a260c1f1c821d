#pragma once

class ToolbarController;

// The look every window gives its toolbar once it is built.
namespace ToolbarAppearance {

// Takes the border off every item of the built toolbar: its buttons show a
// frame only under the pointer. No toolbar, or none built yet, changes
// nothing; items added later keep their border until the next call.
void Configure(ToolbarController* toolbar);

} // namespace ToolbarAppearance
