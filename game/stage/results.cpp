// The results screen at a chapter's end (the boss-time bonus, the chapter's
// score and longest chain, a rank from the caller's table) and the bonus for
// the ships left in stock, with the text lines both show.
#include "game/enemies/globals.h"
#include "game/stage/common.h"
#include "sdk/clib/clib.h"

namespace game::stage {

namespace {

// A wait state: one more frame, and the next state once it has lasted n.
void wait(uint32_t screen, uint16_t n) {
  // With n = 91 the state moves on in the 91st call. The counter goes back to 0 at that point, so
  // the next wait starts afresh.
  const uint16_t counter = static_cast<uint16_t>(guest::read16(screen + kResultsCounter) + 1);
  guest::write16(screen + kResultsCounter, counter);
  if (counter >= n) {
    guest::write16(screen + kResultsCounter, 0);
    guest::write8(screen + kResultsState, static_cast<uint8_t>(guest::read8(screen + kResultsState) + 1));
  }
}

void next_state(uint32_t screen) {
  guest::write8(screen + kResultsState, static_cast<uint8_t>(guest::read8(screen + kResultsState) + 1));
}

bool chapter5() { return guest::read8(core::kSceneId) == 10; }

// A text line at (0, the literal), full size.
void line(uint32_t owner, uint32_t text, uint32_t y) { resultsTextCreate(owner, text, 0.0f, lit(y), 1.0f); }

// Both screens hold the ships and stop the bullets; the ships' records and
// inputs lose their shot state.
void hold_players(bool records) {
  guest::write8(kBattleFlags, guest::read8(kBattleFlags) | 0x0A);
  guest::write8(kPlayerHoldMask, 3);
  if (!records)
    return;
  for (uint32_t p = 0; p < 2; ++p) {
    // A player without a record is skipped here, but the input bytes below are masked for both
    // players regardless.
    const uint32_t P = guest::read32(player::kPlayers + 4 * p);
    if (P != 0) {
      guest::write8(P, guest::read8(P) | 8);
      guest::write8(P, guest::read8(P) | 2);
      guest::write8(P + 7, 0);
    }
    for (uint32_t b = 0; b < 2; ++b) {
      const uint32_t at = player::kPlayerInput + 2 * p + b;
      // Clears bits 4 to 6 and keeps the rest of the input byte.
      guest::write8(at, guest::read8(at) & 0x8F);
    }
  }
}

// Entry 0 holds the whole game's score and entries 1 to 5 the chapters'; the score is at +0 and
// the chain at +4.
uint32_t chapter_entry(uint32_t p, uint32_t n) { return kChapterScores + kChapterScoreRecord * p + 8 * n; }

// The scores of the chapter just closed and their texts, and the rank.
void chapter_step(uint32_t screen) {
  // Both records must be stored before anything below reads entry n, which this call fills from
  // the running score.
  chapterScoresStore(0);
  chapterScoresStore(1);
  const uint32_t n = static_cast<uint8_t>(guest::read8(core::kSceneId) - 5);
  const bool two = guest::read8(kTwoPlayerFlag) != 0;
  // Uses the players noted when the screen opened: 1 means player 0 alone, and other values read
  // player 1's record.
  const uint32_t solo = guest::read8(screen + kResultsPlayers) == 1 ? 0 : 1;
  const uint32_t s = two ? scoreTotal(guest::read32(chapter_entry(0, n)), guest::read32(chapter_entry(1, n)))
                         : guest::read32(chapter_entry(solo, n));
  format_words(gptr<char>(screen + kResultsScoreText), kResultsNumberFormat, &s, 1);
  if (two) {
    const uint32_t chains[2] = {guest::read16(chapter_entry(0, n) + 4), guest::read16(chapter_entry(1, n) + 4)};
    format_words(gptr<char>(screen + kResultsChainText), kResultsChainsFormat, chains, 2);
  } else {
    const uint32_t chain = guest::read16(chapter_entry(solo, n) + 4);
    format_words(gptr<char>(screen + kResultsChainText), kResultsChainFormat, &chain, 1);
  }
  // The rank is judged on the same number the score line shows, which for two players is their
  // combined chapter score.
  resultsPlayRank(screen, s);
}

} // namespace

} // namespace game::stage

namespace game {

using namespace stage;

void resultsStart(uint32_t table) {
  CARRIED_ENTRY("resultsStart", 0x8C07AE98, table);
  if (guest::read8(kScoringOff) != 0)
    return;
  const uint32_t S = taskCreate(entry::kResultsUpdate, entry::kResultsDraw, kResultsSize, 0);
  if (S != 0) {
    // Keeps the joined players as they are now; the bonus and the solo score go by this copy even
    // if kJoinedPlayers changes while the screen is up.
    guest::write8(S + kResultsPlayers, guest::read8(kJoinedPlayers));
    guest::write32(S + kResultsTable, table);
    guest::write16(S + kResultsCounter, 0);
    guest::write8(S + kResultsState, 0);
    // A boss state of 0 forfeits the time bonus. The time itself is cleared, not just the text,
    // because resultsStep reads it again when it adds the points.
    if (guest::read8(enemies::kBossState) == 0)
      guest::write16(enemies::kBossTime, 0);
    // 45 units of time give 450,000 points. Even the largest 16-bit time stays below the signed
    // 32-bit limit that scoreAdd's parameter sets.
    const uint32_t bonus = guest::read16(enemies::kBossTime) * 10000u;
    format_words(gptr<char>(S + kResultsBonusText), kResultsNumberFormat, &bonus, 1);
    for (uint32_t i = 0; i < 3; ++i)
      guest::write32(S + kResultsPanel + 4 * i, guest::read32(0x8C07AFE0 + 4 * i));
    // Starts transparent; resultsStep raises it by 5 a step, so it is full after 51 steps, well
    // before the first text line appears in state 2.
    guest::write8(S + kResultsAlpha, 0);
    guest::write8(S + kResultsDarkening, 0);
  }
  // In chapter 5 the ships' records and inputs are left alone and only the global hold is set.
  hold_players(!chapter5());
  callee::soundEffect(0, 21);
}

// Runs the screen one step a frame, or five while a joined player holds either button in mask
// 0x06. Two players holding do not add up, as n is set to 5 and not increased.
void resultsUpdate(uint32_t screen) {
  CARRIED_ENTRY("resultsUpdate", 0x8C07ADFC, screen);
  uint32_t n = 1;
  const uint8_t joined = guest::read8(kJoinedPlayers);
  for (uint32_t p = 0; p < 2; ++p) {
    const uint32_t pad = guest::read32(core::kPadCopies + 4 * p);
    if ((joined & (1u << p)) != 0 && pad != 0 && (guest::read8(pad + core::kPadHeld) & 0x06) != 0)
      n = 5;
  }
  for (uint32_t i = 0; i < n; ++i) {
    if (resultsStep(screen) == 1) {
      // The lock is released once, when the fade-out is done. The return keeps the remaining fast
      // steps from running on a screen that has ended.
      stageUnlock();
      taskEnd(screen);
      // Chapter 5 frees the players here; after the other chapters the hold mask stays set when
      // the screen closes.
      if (chapter5())
        guest::write8(kPlayerHoldMask, 0);
      return;
    }
  }
}

// Advances the screen by one step and returns 1 once it has faded out. Even states from 2 to 12
// show lines, odd ones up to 11 wait between them, 13 prepares the close and 14 holds, then fades.
// The code after the switch raises the panel's alpha and the darkness alongside these states.
uint32_t resultsStep(uint32_t screen) {
  CARRIED_ENTRY("resultsStep", 0x8C07A934, screen);
  const uint8_t state = guest::read8(screen + kResultsState);
  switch (state) {
  case 0:
    guest::write32(draw::kFadeMode, 0);
    guest::write8(screen + kResultsDarkening, 1);
    guest::write8(screen + kResultsDarkness, 0);
    // Chapter 5 dims the picture only to 100 and keeps the sequences' volume; the other chapters
    // go on to 255 and turn two sequences down.
    if (chapter5()) {
      guest::write8(screen + kResultsLimit, 100);
    } else {
      guest::write8(screen + kResultsLimit, 255);
      sequenceSetVolume(0, -127, 0x4000);
      sequenceSetVolume(7, -127, 0x4000);
    }
    guest::write16(screen + kResultsCounter, 0);
    next_state(screen);
    break;
  case 1:
    wait(screen, 91);
    break;
  case 2:
    line(screen, 0x8C0D155B, 0x8C07AA6C);
    callee::soundPlay(0, 27);
    next_state(screen);
    break;
  case 4: {
    line(screen, screen + kResultsBonusText, 0x8C07AAE4);
    // Worked out from kBossTime again, by the same formula as the text made in resultsStart, so
    // the time must not change in between.
    const int32_t bonus = static_cast<int32_t>(guest::read16(enemies::kBossTime) * 10000u);
    const uint8_t players = guest::read8(screen + kResultsPlayers);
    // Each noted player gets the full bonus. It has to be added before chapter_step runs, or the
    // chapter's score and rank would leave it out.
    if ((players & 1) != 0)
      scoreAdd(0, bonus);
    if ((players & 2) != 0)
      scoreAdd(1, bonus);
    callee::soundPlay(0, 25);
    next_state(screen);
    break;
  }
  case 5:
    wait(screen, 46);
    // The state reads 6 here only in the call where the wait ran out, so the chapter is stored and
    // ranked once, in time for state 8 to show the texts.
    if (guest::read8(screen + kResultsState) == 6)
      chapter_step(screen);
    break;
  case 6:
    line(screen, 0x8C0D1592, 0x8C07AC48);
    callee::soundPlay(0, 27);
    next_state(screen);
    break;
  case 8:
    line(screen, screen + kResultsScoreText, 0x8C07AC94);
    line(screen, screen + kResultsChainText, 0x8C07AC9C);
    callee::soundPlay(0, 25);
    next_state(screen);
    break;
  case 10:
    line(screen, 0x8C0D15AB, 0x8C07ACD4);
    callee::soundPlay(0, 27);
    next_state(screen);
    break;
  case 12:
    // The rank chosen in chapter_step is the index into the table of text addresses.
    line(screen, guest::read32(kRankTexts + 4 * guest::read8(screen + kResultsRank)), 0x8C07AD14);
    callee::soundPlay(0, 25);
    next_state(screen);
    break;
  case 13:
    guest::write16(screen + kResultsCounter, 0);
    // Stops the darkness from rising again while state 14 lowers it.
    guest::write8(screen + kResultsDarkening, 0);
    next_state(screen);
    break;
  case 14: {
    const uint16_t counter = guest::read16(screen + kResultsCounter);
    guest::write16(screen + kResultsCounter, static_cast<uint16_t>(counter + 1));
    // Tests the value before the increment, so 151 steps pass with the screen at rest and the fade
    // starts on the 152nd.
    if (counter >= 151) {
      if (chapter5()) {
        const uint8_t d = guest::read8(screen + kResultsDarkness);
        // Falls by 3 a step and stops at 0 instead of wrapping. From 100 that takes 34 steps, so
        // the picture is clear before the panel's alpha has run down in 51.
        const uint8_t fell = d < 4 ? 0 : static_cast<uint8_t>(d - 3);
        guest::write8(screen + kResultsDarkness, fell);
        fadeSet(fell, 0, 0, 0);
      }
      const uint8_t alpha = guest::read8(screen + kResultsAlpha);
      // Checked before the subtraction, so the end comes one step after the alpha reaches 0 and
      // the byte never wraps.
      if (alpha == 0) {
        if (!chapter5())
          callee::soundStopAll();
        return carried::result(testing, 1u);
      }
      guest::write8(screen + kResultsAlpha, static_cast<uint8_t>(alpha - 5));
    }
    break;
  }
  case 3:
  case 7:
  case 9:
  case 11:
  case 16:
    wait(screen, 46);
    break;
  default:
    break;
  }
  const uint8_t alpha = guest::read8(screen + kResultsAlpha);
  // Reads the state afresh, so a change made by the switch counts at once. The alpha moves in
  // fives from 0 and therefore meets 255 exactly.
  if (guest::read8(screen + kResultsState) < 13 && alpha != 255)
    guest::write8(screen + kResultsAlpha, static_cast<uint8_t>(alpha + 5));
  const uint8_t darkness = guest::read8(screen + kResultsDarkness);
  // Rises by one a step up to the limit set in state 0, which already takes its first step in the
  // same call.
  if (guest::read8(screen + kResultsDarkening) != 0 && darkness < guest::read8(screen + kResultsLimit)) {
    guest::write8(screen + kResultsDarkness, static_cast<uint8_t>(darkness + 1));
    fadeSet(static_cast<uint8_t>(darkness + 1), 0, 0, 0);
  }
  return carried::result(testing, 0u);
}

void resultsDraw(uint32_t screen) {
  CARRIED_ENTRY("resultsDraw", 0x8C07A8D0, screen);
  if (guest::read8(screen + kResultsState) > 14)
    return;
  // The alpha goes into the shared sprite colour, so it must be written before the two draws that
  // use it.
  guest::write8(draw::kSpriteColorA + 3, guest::read8(screen + kResultsAlpha));
  spriteDraw(0x2500000C, 0x11B00, gptr<float>(screen + kResultsPanel), 0);
  spriteDraw(0x2500000C, 0x11B01, gptr<float>(screen + kResultsPanel), 0);
}

// Chooses the rank and stores it for state 12. With both players in, rank 13 needs both bonus
// flags; a lone player's flag gives 12. Those cases also count up kBonusRankCount and skip the
// table. If just one of two players has the flag, the table decides.
void resultsPlayRank(uint32_t screen, uint32_t score) {
  CARRIED_ENTRY("resultsPlayRank", 0x8C07A814, screen, score);
  const uint8_t joined = guest::read8(kJoinedPlayers);
  const auto count_up = [](uint32_t p) {
    guest::write8(kBonusRankCount + p, static_cast<uint8_t>(guest::read8(kBonusRankCount + p) + 1));
  };
  if (joined == 3) {
    if ((guest::read8(kBonusRankFlag) & guest::read8(kBonusRankFlag + 1)) != 0) {
      guest::write8(screen + kResultsRank, 13);
      count_up(0);
      count_up(1);
      return;
    }
  } else if ((joined & 1) != 0 && guest::read8(kBonusRankFlag) != 0) {
    count_up(0);
    guest::write8(screen + kResultsRank, 12);
    return;
  } else if ((joined & 2) != 0 && guest::read8(kBonusRankFlag + 1) != 0) {
    count_up(1);
    guest::write8(screen + kResultsRank, 12);
    return;
  }
  // The table ends with an entry every score reaches; past the twelve ranks
  // that have a text of their own the last one stands.
  const uint32_t table = guest::read32(screen + kResultsTable);
  uint8_t rank = kResultsTableRanks - 1;
  // The first threshold reached wins, so they must run from high to low. With 900, 500 and 0, a
  // score of 500 gives rank 1.
  for (uint32_t i = 0; i < kResultsTableRanks; ++i) {
    if (score >= guest::read32(table + 4 * i)) {
      rank = static_cast<uint8_t>(i);
      break;
    }
  }
  guest::write8(screen + kResultsRank, rank);
}

void resultsTextCreate(uint32_t owner, uint32_t text, float x, float y, float scale) {
  CARRIED_ENTRY("resultsTextCreate", 0x8C07A79C, owner, text, x, y, scale);
  const uint32_t L = taskCreate(entry::kResultsTextUpdate, entry::kResultsTextDraw, kResultsTextSize, 4);
  if (L == 0)
    return;
  guest::write32(L + kResultsTextOwner, owner);
  screenPlace(1, gptr<float>(L + kResultsTextPlace), x, y);
  guest::write32(L + kResultsTextDepth, guest::read32(0x8C07A810));
  guest::write_float(L + kResultsTextScale, scale);
  guest::write_float(L + kResultsTextScale + 4, scale);
  // Keeps the address, not the characters. Lines that point into the screen's own buffers rely on
  // that screen outliving them.
  guest::write32(L + kResultsTextText, text);
}

void resultsTextUpdate(uint32_t line) {
  CARRIED_ENTRY("resultsTextUpdate", 0x8C07A768, line);
  const uint32_t owner = guest::read32(line + kResultsTextOwner);
  // The owner's address points past its task header, so the countdown is found by stepping back. A
  // line goes when that countdown is set or the owner's alpha is 0.
  if (guest::read8(owner - core::kTaskHeader + core::kTaskCountdown) != 0 || guest::read8(owner + kResultsAlpha) == 0)
    taskEnd(line);
}

void resultsTextDraw(uint32_t line) {
  CARRIED_ENTRY("resultsTextDraw", 0x8C07A740, line);
  const uint32_t owner = guest::read32(line + kResultsTextOwner);
  // Takes the owner's alpha at each draw, so the lines fade together with their screen.
  guest::write8(draw::kSpriteColorA + 3, guest::read8(owner + kResultsAlpha));
  textDraw(0x20000500, gptr<uint8_t>(guest::read32(line + kResultsTextText)), gptr<float>(line + kResultsTextPlace), 0);
}

void remainBonusStart() {
  CARRIED_ENTRY("remainBonusStart", 0x8C07B1A0);
  if (guest::read8(kScoringOff) != 0)
    return;
  // Uses the results screen's layout so that wait, next_state and the text lines work on it
  // unchanged.
  const uint32_t T = taskCreate(entry::kRemainBonusTask, 0, kResultsSize, 0);
  if (T != 0) {
    guest::write16(T + kResultsCounter, 0);
    guest::write8(T + kResultsState, 0);
    // There is no fade-in here, and a line whose owner has alpha 0 would end itself.
    guest::write8(T + kResultsAlpha, 255);
    guest::write8(T + kResultsDarkening, 0);
  }
  hold_players(true);
}

void remainBonusTask(uint32_t task) {
  CARRIED_ENTRY("remainBonusTask", 0x8C07B000, task);
  switch (guest::read8(task + kResultsState)) {
  case 0:
    guest::write16(task + kResultsCounter, 0);
    next_state(task);
    break;
  case 1:
    wait(task, 91);
    break;
  case 2:
    guest::write8(task + kResultsAlpha, 255);
    line(task, 0x8C0D15BA, 0x8C07B180);
    callee::soundPlay(0, 27);
    next_state(task);
    break;
  case 3:
    wait(task, 46);
    break;
  case 4: {
    line(task, 0x8C0D15C7, 0x8C07B18C);
    const uint8_t joined = guest::read8(kJoinedPlayers);
    for (uint32_t p = 0; p < 2; ++p) {
      if ((joined & (1u << p)) == 0)
        continue;
      // Three ships give 1,500,000 points. The stock is read before the call, so a ship won by
      // this very bonus is not counted.
      scoreAdd(static_cast<int32_t>(p), static_cast<int32_t>(guest::read8(player::kLives + p) * 500000u));
      // Copies the raised score into the record's whole-game entry; the chapter entries stay as
      // they were.
      guest::write32(chapter_entry(p, 0), guest::read32(kPlayerScore + 4 * p));
    }
    callee::soundPlay(0, 25);
    next_state(task);
    break;
  }
  case 5: {
    const uint16_t counter = guest::read16(task + kResultsCounter);
    guest::write16(task + kResultsCounter, static_cast<uint16_t>(counter + 1));
    // Rests for 151 steps, then drops the alpha by 5 a step and ends the task once it is 0.
    if (counter >= 151) {
      const uint8_t alpha = guest::read8(task + kResultsAlpha);
      if (alpha == 0)
        taskEnd(task);
      else
        guest::write8(task + kResultsAlpha, static_cast<uint8_t>(alpha - 5));
    }
    break;
  }
  default:
    break;
  }
}

} // namespace game
