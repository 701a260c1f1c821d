// Precompiled headers of controls/ and the layers above it, and of the tests:
// the widget-free set and the widgets.
#pragma once
#include "pch.h"
#ifdef __cplusplus
#include <QtWidgets/QWidget>
#endif
