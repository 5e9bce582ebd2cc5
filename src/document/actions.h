#pragma once
// Every action class of the card.
#include "document/actionadd.h"
#include "document/actionbase.h"
#include "document/actioncolor.h"
#include "document/actiongoto.h"
#include "document/actionshowhide.h"
#include "document/actionsound.h"
