/*
 * Passes the listener on to BackAndroid while its Instance exists; otherwise both calls do
 * nothing.
 */
#include "game/ui/IAndroidBackButtonListener.h"

#include "game/ui/BackAndroid.h"

void IAndroidBackButtonListener::SubscribeBackButton() {
    if (BackAndroid::Instance) BackAndroid::Subscribe(*this);
}

void IAndroidBackButtonListener::UnsubscribeBackButton() {
    if (BackAndroid::Instance) BackAndroid::Unsubscribe(*this);
}
