#pragma once

// The friend page's friend-list panel.
class IFriendListSubscriber {
 public:
  virtual ~IFriendListSubscriber() = default;
  virtual void RefreshDetail() = 0;        // a friend's detail arrived
  virtual void RefreshAddFriend() = 0;     // another player accepted the player's request
  virtual void RefreshDeleteFriend() = 0;  // a friend was deleted, by either side
};

// One line of the friend list.
class IFriendLineSubscriber {
 public:
  virtual ~IFriendLineSubscriber() = default;
  virtual void RefreshFriendOnLine() = 0;  // this friend went on or off line
};

// The friend page's add panel.
class IFriendAddSubscriber {
 public:
  virtual ~IFriendAddSubscriber() = default;
  virtual void RefreshSearchFriend() = 0;         // a search result arrived
  virtual void RefreshRequestFriend() = 0;        // the player's friend request was sent
  virtual void RefreshRequestAddFriend() = 0;     // a friend request arrived
  virtual void RefreshRequestDeleteFriend() = 0;  // a received request was accepted or refused
  virtual void RefreshDetail() = 0;               // a detail arrived, after the list panel's
};

// One line of the received friend requests.
class IFriendRequestLineSubscriber {
 public:
  virtual ~IFriendRequestLineSubscriber() = default;
  virtual void RefreshFriendRequestOnLine() = 0;  // this requester went on or off line
};
