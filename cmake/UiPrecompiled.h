// The headers that nearly every source of the widget layers reads, compiled once per build.
#pragma once
#ifdef __cplusplus
#include "CorePrecompiled.h"

#include <QWidget>
#endif
