/*
 * Maps an HTTP status number to a one-word name through a single stateless switch, and always
 * returns some text, so a caller can put the result straight into a log line.
 */
#include "engine/net/HttpStatus.h"

namespace engine {

std::string HttpStatus::Name(long code) {
    switch (code) {
        case 200:
            return "OK";
        case 201:
            return "Created";
        case 202:
            return "Accepted";
        case 204:
            return "NoContent";
        case 301:
            return "MovedPermanently";
        case 302:
            return "Found";
        case 304:
            return "NotModified";
        case 307:
            return "TemporaryRedirect";
        case 308:
            return "PermanentRedirect";
        case 400:
            return "BadRequest";
        case 401:
            return "Unauthorized";
        case 403:
            return "Forbidden";
        case 404:
            return "NotFound";
        case 405:
            return "MethodNotAllowed";
        case 408:
            return "RequestTimeout";
        case 409:
            return "Conflict";
        // Names follow the standard reason phrases run together without spaces, so each stays a
        // single token in a line; a new case should keep that form.
        case 413:
            return "RequestEntityTooLarge";
        case 415:
            return "UnsupportedMediaType";
        case 422:
            return "UnprocessableEntity";
        case 429:
            return "TooManyRequests";
        case 500:
            return "InternalServerError";
        case 501:
            return "NotImplemented";
        case 502:
            return "BadGateway";
        case 503:
            return "ServiceUnavailable";
        case 504:
            return "GatewayTimeout";
        default:
            // Codes not listed come out as digits: 418 gives "418", and 0, the status of an
            // unanswered HttpResponse, gives "0".
            return std::to_string(code);
    }
}

}  // namespace engine
