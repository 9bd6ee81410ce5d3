#pragma once
// A JSON value kept by a record, shared and immutable, so that record headers need only the
// forward declaration of the JSON library.
#include <memory>

#include "common/Json.h"

class SharedJson
{
public:
    SharedJson(); // null
    explicit SharedJson(Json value);

    const Json &get() const { return *m_value; }
    operator const Json &() const { return *m_value; }
    const Json *operator->() const { return m_value.get(); }

private:
    std::shared_ptr<const Json> m_value;
};
