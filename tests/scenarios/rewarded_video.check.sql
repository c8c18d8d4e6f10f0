-- The desktop host's video played to the end: the two hours' income was paid twice over.
select value between 172000 and 174000 from prefs where key = 'CoinCount';
