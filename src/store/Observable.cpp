/*
 * Out-of-line members of the Json specialisation. set and operator= go through setSilently, which
 * runs the filter before storing the value. set then emits changed without comparing content.
 */
#include "store/Observable.h"

#include <nlohmann/json.hpp>

Observable<Json>::Observable() : m_value(std::make_unique<Json>()) {}

Observable<Json>::Observable(const Json &initial) : m_value(std::make_unique<Json>(initial)) {}

Observable<Json>::~Observable() = default;

void Observable<Json>::set(Json value)
{
    setSilently(std::move(value));
    Q_EMIT changed();
}

Observable<Json> &Observable<Json>::operator=(Json value)
{
    set(std::move(value));
    return *this;
}

void Observable<Json>::setSilently(Json value)
{
    if (m_filter)
        m_filter(value);
    *m_value = std::move(value);
}
