/*
 * Gives request methods their upper-case names, with "GET" for a value outside the enum.
 */
#include "engine/net/HttpRequest.h"

namespace engine {

const char* ToString(HttpMethod method) {
    switch (method) {
        case HttpMethod::Head:
            return "HEAD";
        case HttpMethod::Get:
            return "GET";
        case HttpMethod::Put:
            return "PUT";
    }
    return "GET";
}

}  // namespace engine
