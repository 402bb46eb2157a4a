/*
 * Binds the handlers for a player's mail and payout boxes, shop purchases, coin recharge and store
 * transactions. Each handler starts with DEV_BEGIN, which supplies the reply rule, the caller's
 * account and a first error code. The account or economy rule runs only while that code is OK, and
 * its result replaces the code. The outcome then goes through Reply as a Notify call to the same
 * host. The reply lambdas capture copies of the results and not the account pointer, so they send
 * the values as they stood when the request was handled.
 */
#include "devserver/DevServerHandlers.h"

using devserver_handlers::Code;
using platform::net::HostID;
using platform::net::ReceiveContext;
using platform::net::SendOption;

void DevServer::BindBoxes() {
  stub_.RequestGetMails = [this](HostID host, const ReceiveContext&) {
    DEV_BEGIN("RequestGetMails");
    std::vector<Mail> mails;
    // Without a scripted error, OK means that Me found an account, so only this branch may
    // dereference me. On any other code the reply still goes out, with an empty list.
    if (code == ErrorCode::OK) {
      // Expire must come before the copy, so that the list sent already reflects the current time.
      AccountBook::Expire(*me, NowOA());
      mails = me->mails;
    }
    Reply(host, rule, [this, host, code, mails] {
      proxy_.NotifyGetMails(host, SendOption::Reliable, Code(code), mails);
    });
    return true;
  };
  stub_.RequestReceiveMail = [this](HostID host, const ReceiveContext&, int64_t mailNo) {
    DEV_BEGIN("RequestReceiveMail");
    // A scripted error skips the rule altogether, so the mailbox stays as it was while the client
    // sees the failure.
    if (code == ErrorCode::OK) code = accounts_.ReceiveMail(*me, mailNo, NowOA());
    // The mail number is echoed on failure too, so the reply names the mail it is about.
    Reply(host, rule, [this, host, code, mailNo] {
      proxy_.NotifyReceiveMail(host, SendOption::Reliable, Code(code), mailNo);
    });
    return true;
  };
  stub_.RequestReceiveAllMails = [this](HostID host, const ReceiveContext&) {
    DEV_BEGIN("RequestReceiveAllMails");
    if (code == ErrorCode::OK) code = accounts_.ReceiveAllMails(*me, NowOA());
    Reply(host, rule,
          [this, host, code] { proxy_.NotifyReceiveAllMails(host, SendOption::Reliable, Code(code)); });
    return true;
  };
  stub_.RequestRemoveMail = [this](HostID host, const ReceiveContext&, int64_t mailNo) {
    DEV_BEGIN("RequestRemoveMail");
    if (code == ErrorCode::OK) code = accounts_.RemoveMail(*me, mailNo);
    Reply(host, rule, [this, host, code, mailNo] {
      proxy_.NotifyRemoveMail(host, SendOption::Reliable, Code(code), mailNo);
    });
    return true;
  };
  stub_.RequestPayoutList = [this](HostID host, const ReceiveContext&) {
    DEV_BEGIN("RequestPayoutList");
    std::vector<PayOut> payouts;
    if (code == ErrorCode::OK) {
      // As with mails, expiry is applied first and the list is copied after it.
      AccountBook::Expire(*me, NowOA());
      payouts = me->payouts;
    }
    Reply(host, rule, [this, host, code, payouts] {
      proxy_.NotifyPayoutList(host, SendOption::Reliable, Code(code), payouts);
    });
    return true;
  };
  stub_.RequestReceivePayout = [this](HostID host, const ReceiveContext&, int64_t payoutNo) {
    DEV_BEGIN("RequestReceivePayout");
    if (code == ErrorCode::OK) code = accounts_.ReceivePayout(*me, payoutNo, NowOA());
    Reply(host, rule, [this, host, code, payoutNo] {
      proxy_.NotifyReceivePayout(host, SendOption::Reliable, Code(code), payoutNo);
    });
    return true;
  };
  stub_.RequestReceiveAllPayout = [this](HostID host, const ReceiveContext&) {
    DEV_BEGIN("RequestReceiveAllPayout");
    // One code answers for the whole batch; the reply does not name single payouts.
    if (code == ErrorCode::OK) code = accounts_.ReceiveAllPayouts(*me, NowOA());
    Reply(host, rule,
          [this, host, code] { proxy_.NotifyReceiveAllPayout(host, SendOption::Reliable, Code(code)); });
    return true;
  };
  stub_.RequestRemovePayout = [this](HostID host, const ReceiveContext&, int64_t payoutNo) {
    DEV_BEGIN("RequestRemovePayout");
    if (code == ErrorCode::OK) code = accounts_.RemovePayout(*me, payoutNo);
    Reply(host, rule, [this, host, code, payoutNo] {
      proxy_.NotifyRemovePayout(host, SendOption::Reliable, Code(code), payoutNo);
    });
    return true;
  };
}

void DevServer::BindShop() {
  stub_.RequestBuyProduct = [this](HostID host, const ReceiveContext&, int32_t productNo) {
    DEV_BEGIN("RequestBuyProduct");
    if (code == ErrorCode::OK) code = BuyProduct(settings_.tables, *me, productNo);
    // Balances are read after the purchase, so the reply shows the new amounts, or the unchanged
    // ones if it was refused. With the default tables, 50 dia spent on product 2 (45 dia) are
    // answered with dia 5 and gold raised by 50000. A host without an account gets zeros.
    int32_t dia = me ? me->dia : 0, mileage = me ? me->mileage : 0;
    int64_t gold = me ? me->gold : 0;
    Reply(host, rule, [this, host, code, productNo, dia, gold, mileage] {
      proxy_.NotifyBuyProduct(host, SendOption::Reliable, Code(code), productNo, dia, gold, mileage);
    });
    return true;
  };
  stub_.RequestRechargeCoinPeriodically = [this](HostID host, const ReceiveContext&) {
    DEV_BEGIN("RequestRechargeCoinPeriodically");
    if (code == ErrorCode::OK) code = RechargeCoin(settings_.recharge, *me, NowOA());
    int64_t gold = me ? me->gold : 0;
    // The next recharge time is sent with WAIT_MORE as well, which tells a client that asked too
    // early when to come back.
    double next = me ? me->rechargeAt : 0.0;
    Reply(host, rule, [this, host, code, gold, next] {
      proxy_.NotifyRechargeCoinPeriodically(host, SendOption::Reliable, Code(code), gold, next);
    });
    return true;
  };
  stub_.RequestPayload = [this](HostID host, const ReceiveContext&) {
    DEV_BEGIN("RequestPayload");
    // Issuing a payload also records it in the account, so it happens only on OK; an error sends
    // an empty string and records nothing.
    std::string payload = code == ErrorCode::OK ? store_.IssuePayload(*me) : std::string();
    Reply(host, rule, [this, host, code, payload] {
      proxy_.NotifyPayload(host, SendOption::Reliable, Code(code), payload);
    });
    return true;
  };
  // The package name is part of the request's signature but plays no part in the decision; product
  // and token alone go to the ledger.
  stub_.RequestTransact = [this](HostID host, const ReceiveContext&, const std::string& /*packageName*/,
                                 const std::string& productId, const std::string& token) {
    DEV_BEGIN("RequestTransact");
    if (code == ErrorCode::OK) code = store_.Transact(settings_.tables, *me, productId, token);
    int32_t dia = me ? me->dia : 0, mileage = me ? me->mileage : 0;
    Reply(host, rule, [this, host, code, dia, mileage] {
      proxy_.NotifyTransact(host, SendOption::Reliable, Code(code), dia, mileage);
    });
    return true;
  };
}
