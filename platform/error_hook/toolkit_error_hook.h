#pragma once

namespace errors {

// Announces every warning or error that the toolkit itself reports (while building, laying out
// or painting the window) with one fixed line, then hands the message on to the handler that
// was installed before, which writes its details. The program's own categories ("tally.*")
// pass through untouched.
void installToolkitErrorHook();

}  // namespace errors
