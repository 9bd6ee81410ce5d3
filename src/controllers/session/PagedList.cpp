/*
 * Collects every page of a paged list into one JSON array. It asks for pages 1, 2, 3 and so on in
 * turn, until the collected count reaches "total" or a page comes back empty.
 */
#include "controllers/session/PagedList.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "api/Envelope.h"

QCoro::Task<std::optional<Json>> PagedList::readAll(Page page)
{
    Json list = Json::array();
    // The page number has no upper bound; the loop ends only by a return or a throw.
    for (qint64 number = 1;; ++number) {
        const Envelope envelope = Envelope::fromJson(co_await page(number));
        if (envelope.code != 200)
            co_return std::nullopt;
        const Json &msg = envelope.msgMap();
        if (!msg.contains("data") || !msg["data"].is_array())
            throw std::runtime_error("\"data\" is not a list");
        if (!msg.contains("total") || !msg["total"].is_number_integer())
            throw std::runtime_error("\"total\" is not an integer");
        const Json &data = msg["data"];
        // For example, with "total" 5 and pages of 2, 2 and 1 items, the list reaches 5 after page
        // 3 and is returned.
        for (const Json &item : data)
            list.push_back(item);
        // An empty page ends the loop even when "total" promises more.
        if (data.empty() || qint64(list.size()) >= msg["total"].get<qint64>())
            co_return list;
    }
}
