#include "ordelle/models/exception.h"

#include <gtest/gtest.h>

#include "ordelle/logics/exception_manager.h"

namespace ordelle {
namespace {

TEST(ExceptionTextForm, NamesTheClassAndEveryField) {
    struct Case {
        std::string text;
        std::string expected;
    };
    const Case cases[] = {
        {LogicException(-120, "HostNotFoundExceptipon", "Cannot find the host", "").what(),
         "LogicException code: -120, name: HostNotFoundExceptipon, message: Cannot find the host, "
         "reason: "},
        {ApiException(401, "", "x", "").what(),
         "ApiException code: 401, name: , message: x, reason: "},
        {PalvoException(7, "N", "M", "R").what(),
         "PalvoException code: 7, name: N, message: M, reason: R"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.text, c.expected);
    }
}

TEST(ExceptionTable, FindsEntriesByTheirExactName) {
    EXPECT_EQ(Exceptions::getException("HostNotFoundExceptipon").code, -120);
    EXPECT_EQ(Exceptions::getException("HostNotFoundException").code, 0);
    EXPECT_EQ(Exceptions::getException("").exceptionName, "UnknownException");
}

TEST(ExceptionManager, MakesLogicExceptionsFromTheTable) {
    const LogicException hostNotFound = makeException("HostNotFoundExceptipon");
    EXPECT_EQ(hostNotFound.code(), -120);
    EXPECT_EQ(hostNotFound.name(), "HostNotFoundExceptipon");
    EXPECT_TRUE(hostNotFound.message() == "Cannot find the host" ||
                hostNotFound.message() == "호스트를 찾을 수 없습니다");
    EXPECT_EQ(hostNotFound.reason(), "");

    const LogicException unknown = makeException("NoSuchThing");
    EXPECT_EQ(unknown.code(), 0);
    EXPECT_EQ(unknown.name(), "UnknownException");
}

}  // namespace
}  // namespace ordelle
