#include "platform/ui/UiTypes.h"

#include "platform/scene/TypeRegistry.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LinearLayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/VerticalLayoutGroup.h"

void RegisterUiTypes() {
    RegisterType<RectTransform>("RectTransform");
    RegisterType<Canvas>("Canvas");
    RegisterType<Graphic>("Graphic");
    RegisterType<Text, Graphic>("Text");
    RegisterType<Image, Graphic>("Image");
    RegisterType<LayoutElement>("LayoutElement");
    RegisterType<LinearLayoutGroup>("LinearLayoutGroup");
    RegisterType<VerticalLayoutGroup, LinearLayoutGroup>("VerticalLayoutGroup");
    RegisterType<HorizontalLayoutGroup, LinearLayoutGroup>("HorizontalLayoutGroup");
    RegisterType<ContentSizeFitter>("ContentSizeFitter");
}
