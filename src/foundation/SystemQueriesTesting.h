#pragma once

namespace SystemQueriesTesting {
// Forgets the installed-font set and the random generator, as at program start.
void ResetQueries();
} // namespace SystemQueriesTesting
