/*
 * Pairs each control bar picture's file name with a size, so that code needing the bar's art can
 * walk one table instead of repeating the numbers.
 */
#pragma once

#include "engine/math/Size.h"

// The control bar's pictures and the sizes the tests and benchmarks give them.
struct BarPicture {
    // Points at a string literal in the table below, so it stays valid for the whole run and is
    // not owned here.
    const char* name;
    engine::Size size;
};
// The three shared sizes must stay above the table, which copies them by value as it is
// initialised. Being const at namespace scope, they are separate copies in each source file that
// includes this header.
const engine::Size kSpinButton(300, 150);
const engine::Size kMaxBetButton(200, 150);
const engine::Size kPanelButton(150, 60);
// The length comes from the entries and there is no end marker, so loop over the array itself.
const BarPicture kBarPictures[] = {
    {"bg_toolbar.png", {1920, 160}},
    {"bt_spin_nor.png", kSpinButton},
    {"bt_spin_hl.png", kSpinButton},
    {"bt_spin_dis.png", kSpinButton},
    {"bt_spin_auto_nor.png", kSpinButton},
    {"bt_spin_auto_hl.png", kSpinButton},
    {"bt_spin_free.png", kSpinButton},
    {"bt_maxbet_nor.jpg", kMaxBetButton},
    {"bt_maxbet_hl.jpg", kMaxBetButton},
    {"bt_maxbet_dis.jpg", kMaxBetButton},
    {"bt_doublewin_nor.png", {120, 120}},
    {"bt_doublewin_hl.png", {120, 120}},
    {"bg_win.jpg", {400, 120}},
    {"bg_totalbet.jpg", {300, 120}},
    {"bg_line_bet.jpg", {200, 120}},
    {"bg_bet_dis.jpg", {200, 120}},
    {"bg_lines_dis.jpg", {200, 120}},
    {"bt_bet_nor.png", kPanelButton},
    {"bt_bet_hl.png", kPanelButton},
    {"bt_bet_dis.png", kPanelButton},
    {"bt_lines_nor.png", kPanelButton},
    {"bt_lines_hl.png", kPanelButton},
    {"bt_lines_dis.png", kPanelButton},
    {"bg_titlebar.jpg", {1920, 100}},
    {"bg_coin.jpg", {400, 80}},
    {"bt_pbuy_nor.png", {80, 80}},
    {"bt_pbuy_hl.png", {80, 80}},
    {"bg_exp.jpg", {500, 80}},
    {"ic_exp_star.png", {70, 70}},
    {"bg_exp_bar_left.png", {10, 30}},
    {"bg_exp_bar.png", {400, 30}},
    {"bt_lobby_nor.jpg", {150, 90}},
    {"bt_lobby_hl.jpg", {150, 90}},
    {"bt_setup_nor.jpg", {120, 90}},
    {"bt_setup_hl.jpg", {120, 90}},
    {"bt_paytable_nor.jpg", {130, 90}},
    {"bt_paytable_hl.jpg", {130, 90}},
    {"case.png", {1400, 800}},
};
