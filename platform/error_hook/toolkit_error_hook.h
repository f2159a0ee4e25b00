#pragma once

namespace errors {

// Announces every error that the toolkit itself reports (while building, laying out or
// painting the window) with one fixed line, then hands the message on to the handler that was
// installed before, which writes its details. Only critical and fatal messages are errors: the
// toolkit's warnings, and every message of the program's own categories ("tally.*"), pass
// through unannounced.
void installToolkitErrorHook();

}  // namespace errors
