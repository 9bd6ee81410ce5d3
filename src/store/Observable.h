#pragma once
// An observable stored value. Views connect to changed(); the stores connect their
// write-through listener after loading. Texts, numbers and booleans notify only when the
// content changes; lists and maps notify on every assignment (a new list always writes).
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "common/Json.h"

class ObservableBase : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

Q_SIGNALS:
    void changed();
};

template <typename T>
struct ObservableComparesContent
    : std::bool_constant<std::is_arithmetic_v<T> || std::is_same_v<T, QString>>
{};

template <typename T>
class Observable : public ObservableBase
{
public:
    explicit Observable(T initial = T{}) : m_value(std::move(initial)) {}

    const T &get() const { return m_value; }
    operator const T &() const { return m_value; }

    // Assigns and notifies by the rule above.
    void set(T value)
    {
        if constexpr (ObservableComparesContent<T>::value) {
            if (value == m_value)
                return;
        }
        m_value = std::move(value);
        Q_EMIT changed();
    }
    Observable &operator=(T value)
    {
        set(std::move(value));
        return *this;
    }

    // Assigns without notifying (loading, before listeners exist).
    void setSilently(T value) { m_value = std::move(value); }

private:
    T m_value;
};

// Maps and lists decoded from the backend. Held behind a pointer so that this header does not
// need the full JSON library; every assignment notifies.
template <>
class Observable<Json> : public ObservableBase
{
public:
    Observable();
    explicit Observable(const Json &initial);
    ~Observable() override;

    const Json &get() const { return *m_value; }
    operator const Json &() const { return *m_value; }

    void set(Json value);
    Observable &operator=(Json value);
    void setSilently(Json value);

    // Runs on every assigned value before it is kept (the user record drops "password").
    void setFilter(std::function<void(Json &)> filter) { m_filter = std::move(filter); }

private:
    std::unique_ptr<Json> m_value;
    std::function<void(Json &)> m_filter;
};
