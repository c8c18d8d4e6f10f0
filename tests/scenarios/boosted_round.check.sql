-- The landed round is scored and paid, and both are in the save after the quit.
select value > 0 from prefs where key = 'BestScore';
select value > 0 from prefs where key = 'CoinCount';
