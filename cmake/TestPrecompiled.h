// Headers every test source reads: compiled once per test program.
#pragma once
#ifdef __cplusplus
#ifdef QUILLET_TEST_GUI
#include "UiPrecompiled.h"
#else
#include "CorePrecompiled.h"
#endif

#include <QSignalSpy>
#include <QTest>
#endif
