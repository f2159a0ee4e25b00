#pragma once

#include <cstdio>

// The checks of the Wine test programs: no test framework is built for the
// cross compiler, and these programs need only this much. Each failed check
// prints what it expected; finish() gives the exit status.
class Checks final {
public:
    explicit Checks(const char* program) : m_program(program) {}

    void expect(bool held, const char* what) {
        if (held) {
            ++m_passed;
        } else {
            ++m_failed;
            std::printf("%s: FAILED: %s\n", m_program, what);
        }
    }

    int finish() const {
        std::printf("%s: %d of %d checks held\n", m_program, m_passed, m_passed + m_failed);
        return m_failed == 0 && m_passed > 0 ? 0 : 1;
    }

private:
    const char* m_program;
    int m_passed = 0;
    int m_failed = 0;
};
