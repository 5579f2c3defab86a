/*
 * Adjusts two environment variables; setenv with overwrite 0 keeps a value already set, even an
 * empty one.
 */
#include "app/SaverEnvironment.h"

#include <cstdlib>

void setSaverEnvironment()
{
    constexpr int keepTheUsersChoice = 0;
    setenv("QT_IM_MODULE", "none", keepTheUsersChoice);
    unsetenv("SESSION_MANAGER");
}
