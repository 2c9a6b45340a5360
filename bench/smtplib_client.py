#!/usr/bin/python3
"""Python's smtplib as the reference client of the mail benchmark. Arguments: port,
user, password, then message files. For each line "<n>" on standard input it sends
message file n as one mail (connect, EHLO, AUTH LOGIN, MAIL, RCPT, DATA, QUIT, the same
steps as our client) and answers "ok" or "error <why>"."""
import smtplib
import sys


def main():
    port, user, password = int(sys.argv[1]), sys.argv[2], sys.argv[3]
    messages = [open(name, 'rb').read() for name in sys.argv[4:]]
    for line in sys.stdin:
        try:
            client = smtplib.SMTP('127.0.0.1', port)
            client.ehlo('bench')
            client.user, client.password = user, password
            client.auth('LOGIN', client.auth_login, initial_response_ok=False)
            client.sendmail('quorbel@example.org', ['support@example.org'], messages[int(line)],
                            mail_options=['BODY=8BITMIME'])
            client.quit()
            print('ok', flush=True)
        except Exception as e:   # the benchmark reports it
            print('error %s' % e, flush=True)


if __name__ == '__main__':
    main()
