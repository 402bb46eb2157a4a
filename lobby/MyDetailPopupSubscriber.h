#pragma once

#include "platform/engine/Component.h"

class MyDetailPopupSubscriber : public platform::Component {};
