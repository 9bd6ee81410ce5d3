/*
 * Default-constructed values share one process-wide null Json, created once on first use, instead
 * of each allocating its own.
 */
#include "api/SharedJson.h"

#include <nlohmann/json.hpp>

namespace {
const std::shared_ptr<const Json> &nullValue()
{
    static const std::shared_ptr<const Json> value = std::make_shared<const Json>();
    return value;
}
} // namespace

SharedJson::SharedJson() : m_value(nullValue()) {}

SharedJson::SharedJson(Json value) : m_value(std::make_shared<const Json>(std::move(value))) {}
