#pragma once
// A list that the backend hands out page by page, from page 1: each answer's envelope holds
// "data" (the page's items) and "total" (how many there are in all).
#include <QCoro/QCoroTask>
#include <functional>
#include <optional>

#include "common/Json.h"

namespace PagedList {

// Kept alive until the last page has come, so a coroutine lambda may capture what it sends.
using Page = std::function<QCoro::Task<Json>(qint64 page)>;

// Every item in the order received; nullopt as soon as a page answers a code other than 200.
// Throws when "data" is not a list or "total" not an integer.
QCoro::Task<std::optional<Json>> readAll(Page page);

} // namespace PagedList
