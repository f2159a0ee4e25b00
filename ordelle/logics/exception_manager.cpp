#include "ordelle/logics/exception_manager.h"

#include <array>

#include "ordelle/utils/current_language_code.h"

namespace ordelle {

const Exceptions::Entry Exceptions::unknownException{
    "UnknownException", 0, "Unknown exception occurred", "알 수 없는 에러가 발생했습니다"};
const Exceptions::Entry Exceptions::hostNotFoundException{
    "HostNotFoundExceptipon", -120, "Cannot find the host", "호스트를 찾을 수 없습니다"};

const Exceptions::Entry& Exceptions::getException(std::string_view exceptionName) {
    for (const Entry* entry : std::array{&unknownException, &hostNotFoundException}) {
        if (entry->exceptionName == exceptionName) {
            return *entry;
        }
    }
    return unknownException;
}

LogicException makeException(std::string_view exceptionName) {
    const Exceptions::Entry& entry = Exceptions::getException(exceptionName);
    const std::string_view message = currentLanguageCode() == "ko" ? entry.korean : entry.english;
    return LogicException(entry.code, std::string(entry.exceptionName), std::string(message), {});
}

}  // namespace ordelle
