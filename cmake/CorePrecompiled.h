// The headers that cost most sources of the core the most to read (Qt's strings and objects and
// the coroutine task), compiled once per library. Kept small: a larger one costs every source
// more to load than it saves (measured with GCC 12).
#pragma once
#ifdef __cplusplus
#include <QList>
#include <QObject>
#include <QString>

#include <QCoro/QCoroTask>
#endif
