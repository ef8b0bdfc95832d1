/*
 * Makes NavAgent known to the type registry under its name.
 */
#include "platform/navigation/NavigationTypes.h"

#include "platform/navigation/NavAgent.h"

void RegisterNavigationTypes() {
    RegisterType<NavAgent>("NavAgent");
}
