/*
 * Builds a plan for the root, runs it once and drops it.
 */
#include "platform/ui/LayoutRebuilder.h"

#include "platform/ui/LayoutPlan.h"

void LayoutRebuilder::Rebuild(SceneObject& root) {
    LayoutPlan plan;
    plan.Build(root);
    plan.Run();
}
