/*
 * Enters the widget components in the type registry under the names scene files use; the UiSystem
 * constructor calls it, so the types are known once a UI system exists.
 */
#include "platform/ui/UiTypes.h"

#include "platform/scene/TypeRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LinearLayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/TouchField.h"
#include "platform/ui/VerticalLayoutGroup.h"

void RegisterUiTypes() {
    RegisterType<RectTransform>("RectTransform");
    RegisterType<Canvas>("Canvas");
    RegisterType<Graphic>("Graphic");
    // The second type is the base, as LinearLayoutGroup is for VerticalLayoutGroup. Each base here
    // is registered before the types that name it; keep that order when adding one.
    RegisterType<Text, Graphic>("Text");
    RegisterType<Image, Graphic>("Image");
    RegisterType<Selectable>("Selectable");
    RegisterType<Button, Selectable>("Button");
    RegisterType<Slider, Selectable>("Slider");
    RegisterType<Dropdown, Selectable>("Dropdown");
    RegisterType<InputField, Selectable>("InputField");
    RegisterType<Joystick>("Joystick");
    // No base is named although TouchField also derives from PointerHandler: that is an interface
    // which UiSystem finds by dynamic_cast, and it is not registered here.
    RegisterType<TouchField>("TouchField");
    RegisterType<EventTrigger>("EventTrigger");
    RegisterType<LayoutElement>("LayoutElement");
    RegisterType<LinearLayoutGroup>("LinearLayoutGroup");
    RegisterType<VerticalLayoutGroup, LinearLayoutGroup>("VerticalLayoutGroup");
    RegisterType<HorizontalLayoutGroup, LinearLayoutGroup>("HorizontalLayoutGroup");
    RegisterType<ContentSizeFitter>("ContentSizeFitter");
}
