-- About two hours of income, once.
select value between 86000 and 87500 from prefs where key = 'CoinCount';
