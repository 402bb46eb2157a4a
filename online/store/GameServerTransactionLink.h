#pragma once

#include "online/store/Purchaser.h"

// The purchaser's link to the game-server client: registers it as the client's store purchaser (the
// payload reply starts purchases, the transaction reply confirms them) and sends transactions through
// the client. Unlink before the purchaser goes.
Purchaser::TransactionLink LinkToGameServer(Purchaser& purchaser);
void UnlinkFromGameServer();
