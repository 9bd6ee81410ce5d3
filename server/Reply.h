#pragma once
// What an endpoint answers: the envelope {"status", "code", "msg"} and the HTTP status that
// carries it. Refusals travel as HTTP 200 with a failure code, where the client reads them.
#include <string>

#include "common/Json.h"
#include <nlohmann/json.hpp>

struct Reply
{
    int httpStatus = 200;
    int code = 200;
    Json msg;

    static Reply ok(Json msg) { return {200, 200, std::move(msg)}; }
    static Reply created(Json msg) { return {201, 200, std::move(msg)}; }
    static Reply fail(int code, const std::string &text) { return {200, code, Json(text)}; }

    Json envelope() const
    {
        Json out = Json::object();
        out["status"] = code == 200 ? "success" : "error";
        out["code"] = code;
        out["msg"] = msg;
        return out;
    }
};
