#pragma once

// Every record that the game-server messages carry, in one include.
#include "core/data/BettingRecords.h"
#include "core/data/FriendRecords.h"
#include "core/data/MailRecords.h"
#include "core/data/Pair.h"
#include "core/data/ReplayRecords.h"
#include "core/data/StadiumRecords.h"
#include "core/data/UserRecord.h"
